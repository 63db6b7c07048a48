#!/usr/bin/env python3
"""A window opened from another shows above it, and above the on-top pet, under a window manager
with rules of its own: the real program on a private Xvfb with openbox. With the pet window on
top ("常に手前に表示"), the feeding window it opens lies above it; after a fight from the friends window (opened from the status window),
the friends window lies above the status window again. The stacking order is read back from
the window manager (_NET_CLIENT_LIST_STACKING).

  owned_windows.py PROGRAM SCENARIO_RUNNER [SHOTS_FOLDER]

With SHOTS_FOLDER, pictures of the desktop at each step are kept there (the screenshot tool of
the build beside PROGRAM's folder, myuruka-screenshot, when it is built). Skipped (with
"stacking test skipped:") when Xvfb, openbox, xdotool, xwininfo or xprop is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import time

PROGRAM, RUNNER = sys.argv[1], sys.argv[2]
SHOTS = sys.argv[3] if len(sys.argv) > 3 else None
PROGRAM_DIR = os.path.dirname(os.path.abspath(PROGRAM))
TWIPS = 15
SCREEN = (1280, 800)
PET, FEEDING, STATUS, FRIENDS = 'ミュルカ', '御賞味あれ。', 'ちょうしはいかがかしら？', '友達ペットステータス'

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from xdisplay import (Failure, run_in_work_folder, skip_unless_tools, start_openbox,  # noqa: E402
                      start_program, start_xvfb, stop, wait_for)

skip_unless_tools('stacking test', ('Xvfb', 'openbox', 'xdotool', 'xwininfo', 'xprop'),
                  'scripts/deps test')


def run_x(env, *args):
    return subprocess.run(list(args), env=env, capture_output=True, text=True).stdout


class Desktop:
    def __init__(self, work):
        self.xvfb, self.name = start_xvfb(SCREEN)
        self.wm_log = open(os.path.join(work, 'openbox.log'), 'w+')
        env = dict(self.env(), HOME=work, XDG_CONFIG_HOME=os.path.join(work, 'config'))
        self.wm = start_openbox(env, self.wm_log)
        wait_for('openbox', lambda: self.wm.poll() is None and 'window id' in run_x(
            self.env(), 'xprop', '-root', '_NET_SUPPORTING_WM_CHECK'))

    def env(self):
        return dict(os.environ, DISPLAY=self.name)

    def title(self, wid):
        out = run_x(self.env(), 'xprop', '-id', wid, '_NET_WM_NAME')
        m = re.search(r'= "(.*)"', out)
        return m.group(1) if m else ''

    def stacking(self):
        """The titles of the managed windows, bottom first."""
        out = run_x(self.env(), 'xprop', '-root', '_NET_CLIENT_LIST_STACKING')
        return [(wid, self.title(wid)) for wid in re.findall(r'0x[0-9a-f]+', out)]

    def shown(self, title):
        for wid, name in self.stacking():
            if name == title and 'IsViewable' in run_x(self.env(), 'xwininfo', '-id', wid):
                return wid
        return None

    def above(self, upper, lower):
        """Whether the window upper lies above lower; the order as a line for the log."""
        order = self.stacking()
        ids = [wid for wid, _ in order]
        line = ' < '.join(name or wid for wid, name in order)
        return ids.index(upper) > ids.index(lower), line

    def states(self, wid):
        return run_x(self.env(), 'xprop', '-id', wid, '_NET_WM_STATE')

    def click(self, wid, twips_x, twips_y):
        subprocess.run(['xdotool', 'mousemove', '--window', wid, str(twips_x // TWIPS),
                        str(twips_y // TWIPS), 'click', '1'], env=self.env(), check=True)

    def key(self, name):
        subprocess.run(['xdotool', 'key', name], env=self.env(), check=True)

    def shot(self, name):
        tool = os.path.join(os.path.dirname(PROGRAM_DIR), 'myuruka-screenshot')
        if SHOTS and os.path.exists(tool):
            os.makedirs(SHOTS, exist_ok=True)
            subprocess.run([tool, os.path.join(SHOTS, name)], env=dict(self.env(),
                           QT_QPA_PLATFORM='xcb'), capture_output=True)

    def stop(self):
        stop(self.wm, self.xvfb)
        self.wm_log.close()


FRIEND = ('[PROFILE]\r\nName=次郎\r\n[PETPROFILE]\r\nPetName=ぴよ\r\nTYPE=まじめ\r\n'
          'MODEL=モフリーノ\r\nVER=1.5\r\nPOWER=1\r\nDEFENSE=1\r\nSPEED=1\r\nLUCK=1\r\n'
          'MAXHP=5\r\nHP=5\r\nMAXMP=5\r\nMP=5\r\nCONDITION=0\r\nBRAIN=1\r\n'
          '[TIME]\r\nSTART=2025/11/03 18:20:00\r\nLASTTIME=2026/01/01 08:30:00\r\n')


def make_pet(work):
    """A program folder with the program, its pictures, a pet a little tired (condition -1) and
    a weak friend's pet beside it."""
    folder = os.path.join(work, 'program')
    os.makedirs(folder)
    exe = os.path.join(folder, 'myuruka')
    try:
        os.link(PROGRAM, exe)
    except OSError:
        shutil.copy2(PROGRAM, exe)
    os.symlink(os.path.join(PROGRAM_DIR, 'Img'), os.path.join(folder, 'Img'))
    fields = ['userName 花子', 'petName もふ', 'petModel モフリーノ', 'petVer 1.51',
              'maxHp 100', 'hp 100', 'maxMp 60', 'mp 60', 'power 60', 'defense 60',
              'speed 60', 'luck 60', 'condition -1', 'startTime "2026/01/01 09:00:00"']
    script = 'folder %s\nclock %s\n' % (folder, time.strftime('%Y/%m/%d %H:%M:%S'))
    script += ''.join('set %s\n' % f for f in fields)
    script += 'expectcall fSave_UserData 0 "True menuType=0"\n'
    r = subprocess.run([RUNNER, '-'], input=script, capture_output=True, text=True)
    if r.returncode != 0:
        raise Failure('could not save the pet:\n' + r.stdout)
    with open(os.path.join(folder, 'friend.kvo'), 'wb') as f:
        f.write(FRIEND.encode('cp932'))
    return folder, exe


def run(work):
    desktop = Desktop(work)
    program = None
    log = open(os.path.join(work, 'program.log'), 'w+')
    faults = []

    def check(what, upper, lower):
        ok, line = desktop.above(upper, lower)
        print(('ok   ' if ok else 'FAIL ') + what + ': ' + line)
        if not ok:
            faults.append(what + ': ' + line)

    try:
        folder, exe = make_pet(work)
        program, alive = start_program(exe, folder, work, desktop.env(), log)

        def shown(title, seconds=20):
            return wait_for('the window "%s"' % title, lambda: alive() and desktop.shown(title),
                            seconds)

        pet = shown(PET)
        time.sleep(1)
        # On top: "常に手前に表示".
        desktop.click(pet, 2880 + 400, 1380 + 135)
        wait_for('the pet on top', lambda: '_NET_WM_STATE_ABOVE' in desktop.states(pet))

        # The feeding window ("なにか盛る") above the on-top pet.
        desktop.click(pet, 2880 + 652, 1695 + 187)
        feeding = shown(FEEDING)
        time.sleep(1)
        desktop.shot('stacking-feeding.png')
        check('the feeding window above the on-top pet', feeding, pet)
        desktop.key('Escape')
        wait_for('the feeding window to close', lambda: desktop.shown(FEEDING) is None)

        # The status window ("詳細ステータスを見る"), then the friends window from it.
        desktop.click(pet, 4230 + 652, 1695 + 187)
        status = shown(STATUS)
        time.sleep(1)
        desktop.shot('stacking-status.png')  # the pet window hides meanwhile
        desktop.click(status, 6600 + 1200, 2760 + 435 + 187)
        friends = shown(FRIENDS)
        time.sleep(1)
        check('the friends window above the status window', friends, status)

        # A fight: the friend's file (the first of the list), "喧嘩上等", the boxes answered.
        desktop.click(friends, 120 + 600, 2580 + 150)
        time.sleep(1)
        desktop.click(friends, 3120 + 780, 4740 + 300)
        boxes = 0
        deadline = time.monotonic() + 120
        while boxes < 2 and time.monotonic() < deadline:
            alive()
            box = None
            for wid, name in desktop.stacking():
                if name == PET and wid != pet and 'IsViewable' in run_x(desktop.env(),
                                                                         'xwininfo', '-id', wid):
                    box = wid
            if box is None:
                time.sleep(0.3)
                continue
            time.sleep(0.5)
            # Its one button, at the bottom right.
            info = run_x(desktop.env(), 'xwininfo', '-id', box)
            width = int(re.search(r'Width:\s*(\d+)', info).group(1))
            height = int(re.search(r'Height:\s*(\d+)', info).group(1))
            subprocess.run(['xdotool', 'mousemove', '--window', box, str(width - 45),
                            str(height - 22), 'click', '1'], env=desktop.env(), check=True)
            print('answered a box: ' + ' < '.join(n or w for w, n in desktop.stacking()))
            boxes += 1
            wait_for('the box to close', lambda b=box: 'IsViewable' not in run_x(
                desktop.env(), 'xwininfo', '-id', b), 20)
        if boxes < 2:
            raise Failure('the fight did not end with its two boxes (%d seen)' % boxes)
        time.sleep(1.5)
        desktop.shot('stacking-after-fight.png')
        friends = shown(FRIENDS)
        check('after the fight, the friends window above the status window', friends, status)
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait(10)
        log.close()
        desktop.stop()
    if faults:
        raise Failure('\n'.join(faults))


def main():
    return run_in_work_folder('myuruka-stacking-', run,
                              'every window opened above the window it opens from')


if __name__ == '__main__':
    sys.exit(main())
