#!/usr/bin/env python3
"""Windows without a place of their own open in the middle of the pet's monitor, also under a
window manager that places windows by rules of its own: the real program on a private Xvfb
with openbox, a pet saved near the top-left corner. The about window ("ミュルカについて" from
the pop-up menu), the status window, a message box (the status window's "分身作成" asks
first) and the titles window each open with their middle within a tenth of the monitor's
size of the monitor's middle.

  centred_windows.py PROGRAM SCENARIO_RUNNER

Skipped (with "placement test skipped:") when Xvfb, openbox, xdotool, xwininfo or xprop is missing.
Every process it starts ends with it; nothing reaches the machine's own display or buses.
"""
import os
import re
import shutil
import subprocess
import sys
import time

PROGRAM, RUNNER = sys.argv[1], sys.argv[2]
PROGRAM_DIR = os.path.dirname(os.path.abspath(PROGRAM))
TWIPS = 15  # twips to a pixel at 96 dpi
SCREEN = (1280, 800)
PET_AT = (30, 40)  # pixels: the pet window near the top-left corner


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from xdisplay import (Failure, run_in_work_folder, skip_unless_tools, start_openbox,  # noqa: E402
                      start_program, start_xvfb, stop, wait_for)

skip_unless_tools('placement test', ('Xvfb', 'openbox', 'xdotool', 'xwininfo', 'xprop'),
                  'scripts/deps test')


class Desktop:
    """A private Xvfb with openbox on it."""

    def __init__(self, work):
        self.xvfb, self.name = start_xvfb(SCREEN)
        self.wm = None
        self.wm_log = open(os.path.join(work, 'openbox.log'), 'w+')
        env = dict(self.env(), HOME=work, XDG_CONFIG_HOME=os.path.join(work, 'config'))
        self.wm = start_openbox(env, self.wm_log)
        # openbox is up once it names itself on the root window.
        wait_for('openbox', lambda: self.wm.poll() is None and 'window id' in subprocess.run(
            ['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=self.env(), capture_output=True,
            text=True).stdout)

    def env(self):
        return dict(os.environ, DISPLAY=self.name)

    def windows(self):
        """(id, title) of every window with a title that is shown."""
        out = subprocess.run(['xwininfo', '-root', '-tree'], env=self.env(),
                             capture_output=True, text=True).stdout
        return [(m.group(1), m.group(2))
                for m in re.finditer(r'^\s*(0x[0-9a-f]+) "([^"]*)"', out, re.M)]

    def viewable(self, wid):
        out = subprocess.run(['xwininfo', '-id', wid], env=self.env(), capture_output=True,
                             text=True).stdout
        return 'IsViewable' in out

    def geometry(self, wid):
        """x, y, width, height of a window's inside, on the screen."""
        out = subprocess.run(['xwininfo', '-id', wid], env=self.env(), capture_output=True,
                             text=True).stdout

        def value(label):
            return int(re.search(label + r':\s*(-?\d+)', out).group(1))
        return (value('Absolute upper-left X'), value('Absolute upper-left Y'), value('Width'),
                value('Height'))

    def shown(self, title, besides=()):
        """The id of a shown window of that title, not one of `besides`."""
        for wid, name in self.windows():
            if name == title and wid not in besides and self.viewable(wid):
                return wid
        return None

    def click(self, wid, twips_x, twips_y, button=1):
        subprocess.run(['xdotool', 'mousemove', '--window', wid, str(twips_x // TWIPS),
                        str(twips_y // TWIPS), 'click', str(button)], env=self.env(), check=True)

    def keys(self, *names):
        for name in names:
            subprocess.run(['xdotool', 'key', name], env=self.env(), check=True)
            time.sleep(0.15)

    def stop(self):
        stop(self.wm, self.xvfb)
        self.wm_log.close()


def make_pet(work):
    """A program folder with the program, its pictures and a pet saved at PET_AT."""
    folder = os.path.join(work, 'program')
    os.makedirs(folder)
    exe = os.path.join(folder, 'myuruka')
    try:
        os.link(PROGRAM, exe)
    except OSError:
        shutil.copy2(PROGRAM, exe)
    os.symlink(os.path.join(PROGRAM_DIR, 'Img'), os.path.join(folder, 'Img'))
    fields = ['userName 花子', 'petName もふ', 'petModel モフリーノ', 'petVer 1.51',
              'maxHp 100', 'hp 80', 'maxMp 60', 'mp 10', 'startTime "2026/01/01 09:00:00"']
    script = 'folder %s\nclock %s\n' % (folder, time.strftime('%Y/%m/%d %H:%M:%S'))
    script += ''.join('set %s\n' % f for f in fields)
    script += 'expectcall fSave_UserData 0 "True menuType=0"\n'
    r = subprocess.run([RUNNER, '-'], input=script, capture_output=True, text=True)
    if r.returncode != 0:
        raise Failure('could not save the pet:\n' + r.stdout)
    # The pet window's place, as the program saves it.
    ini = os.path.join(folder, 'user.ini')
    with open(ini, 'rb') as f:
        text = f.read().decode('cp932')
    place = 'Left=%d\r\nTop=%d\r\n' % (PET_AT[0] * TWIPS, PET_AT[1] * TWIPS)
    text = re.sub(r'Left=-?\d+\r\nTop=-?\d+\r\n', place, text)
    if place not in text:
        raise Failure('no place of the pet window in user.ini:\n' + text)
    with open(ini, 'wb') as f:
        f.write(text.encode('cp932'))
    return folder, exe


def check_centred(desktop, what, wid, faults):
    x, y, w, h = desktop.geometry(wid)
    middle = (x + w / 2, y + h / 2)
    want = (SCREEN[0] / 2, SCREEN[1] / 2)
    off = (abs(middle[0] - want[0]), abs(middle[1] - want[1]))
    line = '%s at %d,%d size %dx%d: its middle is %.0f, %.0f pixels from the monitor\'s' % (
        what, x, y, w, h, off[0], off[1])
    if off[0] > SCREEN[0] / 10 or off[1] > SCREEN[1] / 10:
        faults.append(line)
        print('FAIL ' + line)
    else:
        print('ok   ' + line)


def run(work):
    desktop = Desktop(work)
    program = None
    log = open(os.path.join(work, 'program.log'), 'w+')
    faults = []
    try:
        folder, exe = make_pet(work)
        program, alive = start_program(exe, folder, work, desktop.env(), log)

        def pet_window():
            for wid, name in desktop.windows():
                if name == 'ミュルカ' and desktop.viewable(wid) and desktop.geometry(wid)[2] >= 300:
                    return wid
            return None
        pet = wait_for('the pet window', lambda: alive() and pet_window())
        time.sleep(0.5)
        x, y, _, _ = desktop.geometry(pet)
        print('the pet window at %d,%d' % (x, y))
        if x > SCREEN[0] / 4 or y > SCREEN[1] / 4:
            raise Failure('the pet window is not near the top-left corner')

        # The about window: the pop-up menu on the pet's picture, "ミュルカについて" (the third
        # entry from the bottom).
        desktop.click(pet, 120 + 1200, 60 + 1000, button=3)
        time.sleep(0.5)
        desktop.keys('Up', 'Up', 'Up', 'Return')
        about = wait_for('the about window', lambda: alive() and desktop.shown('ミュルカ', [pet]))
        time.sleep(0.5)
        check_centred(desktop, 'the about window', about, faults)
        desktop.keys('Escape')  # any key closes it
        wait_for('the about window to close', lambda: not desktop.viewable(about))

        # The status window ("詳細ステータスを見る").
        desktop.click(pet, 4230 + 652, 1695 + 187)
        status = wait_for('the status window',
                          lambda: alive() and desktop.shown('ちょうしはいかがかしら？'))
        time.sleep(0.5)
        check_centred(desktop, 'the status window', status, faults)

        # A message box: "分身作成" asks first; Escape says no.
        desktop.click(status, 6600 + 1200, 2760 + 4 * 435 + 187)
        box = wait_for('the question box', lambda: alive() and desktop.shown('ミュルカ', [pet]))
        time.sleep(0.5)
        check_centred(desktop, 'a message box', box, faults)
        desktop.keys('Escape')
        wait_for('the question box to close', lambda: not desktop.viewable(box))

        # The titles window ("称号"), opened from the status window.
        desktop.click(status, 6600 + 1200, 2760 + 5 * 435 + 187)
        titles = wait_for('the titles window', lambda: alive() and desktop.shown('称号'))
        time.sleep(0.5)
        check_centred(desktop, 'the titles window', titles, faults)
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait(10)
        log.close()
        desktop.stop()
    if faults:
        raise Failure('\n'.join(faults))


def main():
    return run_in_work_folder('myuruka-placement-', run,
                              'every window opened in the middle of the pet\'s monitor')


if __name__ == '__main__':
    sys.exit(main())
