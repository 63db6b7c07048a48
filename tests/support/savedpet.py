"""A saved pet for the tests of the real program, made and checked by this machine's scenario
runner, and what its user.ini holds. Found like xdisplay.py, through the test's own folder."""
import datetime
import os
import re
import subprocess

from xdisplay import Failure


def scenario(runner, script):
    """The runner's exit status and transcript for a script given on standard input."""
    r = subprocess.run([runner, '-'], input=script, capture_output=True, text=True)
    return r.returncode, r.stdout


def ini_value(folder, key):
    """A key's value in the folder's user.ini, None when it is not there."""
    with open(os.path.join(folder, 'user.ini'), 'rb') as f:
        text = f.read().decode('cp932', 'replace')
    m = re.search(r'^' + key + r'=(.*?)\r?$', text, re.M)
    return m.group(1) if m else None


def save_pet(runner, folder, seconds_ago=30, manpuku=40):
    """花子's pet もふ saved seconds_ago into folder; returns its LASTTIME."""
    os.makedirs(folder, exist_ok=True)
    saved = datetime.datetime.now().replace(microsecond=0) - datetime.timedelta(
        seconds=seconds_ago)
    saved_at = saved.strftime('%Y/%m/%d %H:%M:%S')
    fields = ['userName 花子', 'userMail hanako@example.jp', 'userSex ♀', 'userAge 19',
              'userType 夜型', 'petName もふ', 'petType まじめ', 'petModel モフリーノ',
              'petVer 1.51', 'maxHp 100', 'hp 80', 'maxMp 60', 'mp 10', 'power 30',
              'brain 80', 'happy 70', 'manpuku %d' % manpuku, 'startTime "2026/01/01 09:00:00"']
    script = 'folder %s\nclock %s\n' % (folder, saved_at)
    script += ''.join('set %s\n' % f for f in fields)
    script += 'expectcall fSave_UserData 0 "True menuType=0"\n'
    status, out = scenario(runner, script)
    if status != 0:
        raise Failure('could not save the pet:\n' + out)
    return saved_at


def check_saved(runner, folder, saved_at):
    """The files load whole on this machine and pass their stamps (no punishment quiz);
    LASTTIME is later than saved_at. Returns the new LASTTIME."""
    status, out = scenario(
        runner, 'folder %s\nexpectcall GetUserProfile True\nexpectcall GetState True\n'
        'call GetCount 0\nexpectcall GetRoyalTitle True\nexpectcall ChackProfile True\n'
        % folder)
    if status != 0:
        raise Failure('the save does not load whole or fails its stamp:\n' + out)
    last = ini_value(folder, 'LASTTIME')
    if last is None or last <= saved_at:
        raise Failure('LASTTIME %s is not later than the save before (%s)' % (last, saved_at))
    return last
