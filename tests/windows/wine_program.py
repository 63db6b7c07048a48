#!/usr/bin/env python3
"""The real Windows program under Wine, unpacked from the portable zip onto a private display
(openbox, the Japanese locale, a Wine prefix of the build's own) and driven from outside with
xdotool, with a pet saved beside it by this machine's scenario runner:

  wine_program.py test ZIP SCENARIO_RUNNER WINEPREFIX
      the pet window "ミュルカ" shows; a dish of a sample food file is served (the feeding
      window, the first file, its first dish, 使用, the box answered) and the file counts it;
      the status window opens and closes; the close saves (a later LASTTIME, the stamps hold
      and this machine's build loads the files without the punishment quiz); the end of the
      Windows session (wine wineboot -e) saves; a second copy in the same folder is refused
      with the message and the first goes on.
  wine_program.py shots ZIP SCENARIO_RUNNER WINEPREFIX SCREENSHOT_TOOL FOLDER
      the pictures of docs/screenshots: windows-pet-window.png, windows-feeding-window.png,
      windows-message-box.png, windows-status-window.png (SCREENSHOT_TOOL: a Qt build's
      myuruka-screenshot).
  wine_program.py memory ZIP SCENARIO_RUNNER WINEPREFIX WINMEM_EXE [SECONDS]
      the program's memory after SECONDS (60) of running, as GetProcessMemoryInfo tells it
      under Wine (bench/windows/winmem.cpp), and as Linux sees the same process.
"""
import os
import shutil
import subprocess
import sys
import time
import traceback
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import winetest as w  # noqa: E402

# The pet window's buttons and the feeding window's controls, in twips inside their windows
# (the containers' places added).
FEED_BUTTON = (2880 + 652, 1695 + 187)      # なにか盛る
STATUS_BUTTON = (4230 + 652, 1695 + 187)    # 詳細ステータスを見る
FIRST_FILE = (120 + 120 + 600, 60 + 2880 + 150)       # File1's first line
FIRST_DISH = (120 + 2640 + 120 + 600, 60 + 180 + 240 + 150)  # List1's first line
USE_BUTTON = (120 + 2640 + 120 + 600, 60 + 180 + 4020 + 300)  # 使用
PET, FEEDING, STATUS = 'ミュルカ', '御賞味あれ。', 'ちょうしはいかがかしら？'


class Pet:
    """The portable copy unpacked from the zip, with a pet saved beside the program."""

    def __init__(self, archive, runner, work):
        self.runner = runner
        with zipfile.ZipFile(archive) as z:
            # Windows reads a name as UTF-8 only when the entry's flag says so.
            unflagged = [i.filename for i in z.infolist()
                         if not i.filename.isascii() and not i.flag_bits & 0x800]
            if unflagged:
                raise w.Failure('names not flagged as UTF-8 in the zip: %s' % unflagged)
            z.extractall(work)
        self.folder = os.path.join(work, 'myuruka')
        self.exe = os.path.join(self.folder, 'myuruka.exe')
        # A portable copy: without the installer's marker it keeps its pet beside itself.
        if os.path.exists(os.path.join(self.folder, 'myuruka.installed')):
            raise w.Failure('the zip holds the installer\'s marker')
        self.saved_at = w.save_pet(runner, self.folder)

    def check_saved(self):
        self.saved_at = w.check_saved(self.runner, self.folder, self.saved_at)


def open_pet(wine, pet, work):
    program = w.Program(wine, pet.exe, work)
    window = program.window(PET)
    time.sleep(1.5)  # the first ticks drawn
    return program, window


def serve_a_dish(wine, program, pet_window, pet, shot=None):
    """The first dish of the first food file, served; returns the box's window."""
    foods = sorted(n for n in os.listdir(pet.folder) if n.endswith('.krp'))
    before = {n: open(os.path.join(pet.folder, n), 'rb').read() for n in foods}
    wine.click(pet_window, *FEED_BUTTON)
    feeding = program.window(FEEDING)
    time.sleep(1)
    wine.click(feeding, *FIRST_FILE)
    time.sleep(1)
    wine.click(feeding, *FIRST_DISH)
    time.sleep(1)
    if shot:
        shot('windows-feeding-window.png', feeding)
    wine.click(feeding, *USE_BUTTON)
    box = program.window(PET, (pet_window,), 30)
    time.sleep(0.5)
    if shot:
        shot('windows-message-box.png', box)
    wine.key(box, 'Return')
    program.gone(box, 'the box')
    after = {n: open(os.path.join(pet.folder, n), 'rb').read() for n in foods}
    served = [n for n in foods if before[n] != after[n]]
    if len(served) != 1:
        raise w.Failure('the food files changed by the meal: %s (one was wanted)' % served)
    wine.key(feeding, 'alt+F4')
    program.gone(feeding, 'the feeding window')


def look_at_status(wine, program, pet_window, shot=None):
    wine.click(pet_window, *STATUS_BUTTON)
    status = program.window(STATUS)
    time.sleep(1)
    if shot:
        shot('windows-status-window.png', status)
    wine.key(status, 'alt+F4')
    program.gone(status, 'the status window')
    program.window(PET)


def close_pet(wine, program, pet_window):
    """The close box of the pet window; "またねっ！" answered; the program ends with 0."""
    wine.key(pet_window, 'alt+F4')
    box = w.wait_for('the goodbye box', lambda: wine.window(PET, (pet_window,)) or
                     (program.proc.poll() is not None and 'ended'), 30)
    if box != 'ended':
        wine.key(box, 'Return')
    try:
        status = program.proc.wait(30)
    except subprocess.TimeoutExpired:
        raise w.Failure('the program did not end after its close')
    if status != 0:
        raise w.Failure('the program ended with %s after its close' % status)


class Run:
    """One run of this script: its work folder, its Wine on the private display, the pet
    unpacked from the zip, and the programs it starts, all stopped and removed at its end."""

    def __init__(self, archive, runner, prefix, name):
        self.work = w.temp_work(os.path.dirname(os.path.abspath(prefix)), name)
        self.wine = w.Wine(prefix, self.work)
        self.programs = []
        self.archive, self.runner = archive, runner

    def __enter__(self):
        try:
            self.pet = Pet(self.archive, self.runner, self.work)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        for p in self.programs:
            p.stop()
        self.wine.stop()
        shutil.rmtree(self.work, ignore_errors=True)

    def open_pet(self):
        program, window = open_pet(self.wine, self.pet, self.work)
        self.programs.append(program)
        return program, window


def test(archive, runner, prefix):
    try:
        with Run(archive, runner, prefix, 'program') as run:
            wine, pet = run.wine, run.pet
            program, window = run.open_pet()
            serve_a_dish(wine, program, window, pet)
            look_at_status(wine, program, window)
            close_pet(wine, program, window)
            pet.check_saved()
            print('the close saved: LASTTIME ' + pet.saved_at)

            time.sleep(1.1)  # a later second for the next save
            program, window = run.open_pet()
            # A second copy in the same folder: refused with the message, the first goes on.
            second = w.Program(wine, pet.exe, run.work, 'second')
            run.programs.append(second)
            box = second.window(PET, (window,), 60)
            wine.key(box, 'Return')
            try:
                second.proc.wait(30)
            except subprocess.TimeoutExpired:
                raise w.Failure('the second copy did not end after its message')
            program.alive()
            if not wine.window(PET):
                raise w.Failure('the first copy\'s pet window went with the second copy')
            # The end of the Windows session saves.
            time.sleep(1.1)
            wine.run(['wineboot', '-e'], timeout=60)
            pet.check_saved()
            print('the end of the session saved: LASTTIME ' + pet.saved_at)
        print('Windows program test: passed')
        return 0
    except w.Failure as e:
        print('Windows program test FAILED: %s' % e)
        traceback.print_exc()
        return 1


def shots(archive, runner, prefix, tool, folder):
    os.makedirs(folder, exist_ok=True)
    with Run(archive, runner, prefix, 'shots') as run:
        def shot(name, wid):
            run.wine.screenshot(tool, os.path.join(folder, name), wid)
            print('saved ' + os.path.join(folder, name))

        program, window = run.open_pet()
        shot('windows-pet-window.png', window)
        serve_a_dish(run.wine, program, window, run.pet, shot)
        look_at_status(run.wine, program, window, shot)
        close_pet(run.wine, program, window)
    return 0


def memory(archive, runner, prefix, winmem, seconds):
    with Run(archive, runner, prefix, 'memory') as run:
        program, window = run.open_pet()
        time.sleep(seconds)
        program.alive()
        out = run.wine.run([winmem, 'myuruka.exe']).stdout.decode().split()
        private, pagefile, working, peak = (int(x) for x in out[1:5])
        mib = 2 ** 20
        print('after %d s under Wine, GetProcessMemoryInfo: PrivateUsage %d, PagefileUsage %d '
              '(%.1f MiB), WorkingSetSize %d (%.1f MiB), PeakWorkingSetSize %d (%.1f MiB)'
              % (seconds, private, pagefile, pagefile / mib, working, working / mib, peak,
                 peak / mib))
        # The same process as Linux sees it (the Wine process is the program's).
        with open('/proc/%d/status' % program.proc.pid) as f:
            status = dict(line.split(':', 1) for line in f if ':' in line)
        print('Linux /proc status: ' + ', '.join('%s %s' % (k, status[k].strip()) for k in
                                                 ('Name', 'VmRSS', 'RssAnon', 'RssFile', 'VmData')
                                                 if k in status))
        close_pet(run.wine, program, window)
    return 0


if __name__ == '__main__':
    w.skip_unless_tools('Windows program test')
    mode, args = sys.argv[1], sys.argv[2:]
    if mode == 'test':
        sys.exit(test(*args))
    if mode == 'shots':
        sys.exit(shots(*args))
    if mode == 'memory':
        sys.exit(memory(args[0], args[1], args[2], args[3],
                        int(args[4]) if len(args) > 4 else 60))
    sys.exit('usage: wine_program.py test|shots|memory ...')
