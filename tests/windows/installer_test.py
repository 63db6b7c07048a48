#!/usr/bin/env python3
"""The installer under Wine, on a private display in a Wine prefix of the build's own:

- /S /AUTOSTART=1 installs into %LOCALAPPDATA%\\Programs\\myuruka with the Start-menu shortcut,
  the entry of the installed apps (the user's Uninstall key, every value) and the Run value;
- the installed program starts: its first start makes %APPDATA%\\myuruka with the sample food
  files and asks who the owner is; a saved pet there shows its pet window, and the close saves
  it there (a later LASTTIME, the stamps hold on this machine); nothing is ever written into
  the install folder;
- while the program runs, the installer and the uninstaller refuse (exit code 2) and change
  nothing;
- a second installation over the first (/S) keeps the pet and the start with Windows;
- the silent uninstaller (the entry's QuietUninstallString) removes the program, the shortcut,
  the entry, the Run value and the Task Manager's StartupApproved switch for it, and keeps the
  pet; a Run value that starts another copy (a portable one) stays, with its switch;
- /S alone on a machine without an earlier choice does not start the pet with Windows;
- a folder that holds a pet (user.ini) or the owner's food files (*.krp) is refused (exit code
  3) and left as it was; a sample food file the owner ate from stays after the uninstall.

  installer_test.py SETUP.EXE VERSION SCENARIO_RUNNER WINEPREFIX
"""
import os
import shutil
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import winetest as w  # noqa: E402

SETUP, VERSION, RUNNER, PREFIX = sys.argv[1:5]
APPROVED_KEY = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run'
w.skip_unless_tools('installer test')


def windows_path(user, *parts):
    return '\\'.join(['C:', 'users', user] + list(parts))


class Installation:
    def __init__(self, wine):
        self.wine = wine
        home = wine.user_folder()
        self.user = os.path.basename(home)
        self.folder = os.path.join(home, 'AppData', 'Local', 'Programs', 'myuruka')
        self.pet = os.path.join(home, 'AppData', 'Roaming', 'myuruka')
        self.shortcut = os.path.join(home, 'AppData', 'Roaming', 'Microsoft', 'Windows',
                                     'Start Menu', 'Programs', 'ミュルカ.lnk')
        self.win_folder = windows_path(self.user, 'AppData', 'Local', 'Programs', 'myuruka')
        self.win_exe = self.win_folder + '\\myuruka.exe'

    def clean(self):
        """No installation and no pet left from an earlier run in the prefix."""
        for key in (w.UNINSTALL_KEY,):
            self.wine.run(['reg', 'delete', key, '/f'], check=False)
        self.wine.run(['reg', 'delete', w.RUN_KEY, '/v', 'myuruka', '/f'], check=False)
        for folder in (self.folder, self.pet):
            shutil.rmtree(folder, ignore_errors=True)
        if os.path.exists(self.shortcut):
            os.remove(self.shortcut)

    def install(self, *options):
        self.wine.run([os.path.abspath(SETUP), '/S'] + list(options), timeout=180)
        w.wait_for('the uninstaller to be written',
                   lambda: os.path.exists(os.path.join(self.folder, 'uninstall.exe')))

    def run_value(self):
        return (self.wine.registry(w.RUN_KEY) or {}).get('myuruka')

    def check_installed(self, autostart):
        for name in ('myuruka.exe', 'お助けぺーじ.html', '注意事項.txt', 'LICENSE.txt',
                     'myuruka.installed', 'uninstall.exe', 'Img/Mof_IMG_0a.bmp',
                     'Img/Mof_IMG_0a@2x.bmp'):
            if not os.path.isfile(os.path.join(self.folder, name)):
                raise w.Failure('not installed: ' + name)
        if not [n for n in os.listdir(self.folder) if n.endswith('.krp')]:
            raise w.Failure('no sample food files installed')
        if not os.path.isfile(self.shortcut):
            raise w.Failure('no Start-menu shortcut')
        entry = self.wine.registry(w.UNINSTALL_KEY)
        if entry is None:
            raise w.Failure('no entry under ' + w.UNINSTALL_KEY)
        uninstaller = '"%s\\uninstall.exe"' % self.win_folder
        wanted = {'DisplayName': 'ミュルカ', 'DisplayVersion': VERSION,
                  'Publisher': 'ミュルカ developers', 'DisplayIcon': self.win_exe + ',0',
                  'UninstallString': uninstaller, 'QuietUninstallString': uninstaller + ' /S',
                  'InstallLocation': self.win_folder, 'NoModify': 1, 'NoRepair': 1}
        for name, value in wanted.items():
            if entry.get(name) != value:
                raise w.Failure('%s is %r, not %r' % (name, entry.get(name), value))
        size = entry.get('EstimatedSize')
        if not isinstance(size, int) or size < 100:
            raise w.Failure('EstimatedSize %r is no size in KiB' % size)
        run = self.run_value()
        if autostart and run != '"%s"' % self.win_exe:
            raise w.Failure('the Run value is %r, not the quoted program' % run)
        if not autostart and run is not None:
            raise w.Failure('a Run value %r though the start with Windows was not chosen' % run)

    def uninstall(self, kept=()):
        """kept: the files (names in the install folder) the uninstaller must leave."""
        quiet = self.wine.registry(w.UNINSTALL_KEY)['QuietUninstallString']
        program, option = quiet.rsplit(' ', 1)
        self.wine.run([program.strip('"'), option])

        def left():
            if not os.path.exists(self.folder):
                return []
            return sorted(os.listdir(self.folder))
        # The uninstaller goes on from a copy of itself in the temporary folder.
        w.wait_for('the uninstaller to finish', lambda: left() == sorted(kept) and
                   self.wine.registry(w.UNINSTALL_KEY) is None, 60)
        if self.run_value() is not None:
            raise w.Failure('the Run value stayed after the uninstall')
        if os.path.exists(self.shortcut):
            raise w.Failure('the Start-menu shortcut stayed after the uninstall')


def switched(wine):
    """Whether the Task Manager's switch for the start with Windows (a binary value) is there."""
    return wine.run(['reg', 'query', APPROVED_KEY, '/v', 'myuruka'], check=False).returncode == 0


def first_start(wine, installation, work):
    """No pet yet: the pet folder is made with the sample food files, and the owner is asked
    who they are."""
    program = w.Program(wine, installation.win_exe, work)
    try:
        program.window('君はだれ？')
        installed = sorted(n for n in os.listdir(installation.folder) if n.endswith('.krp'))
        copied = sorted(n for n in os.listdir(installation.pet) if n.endswith('.krp'))
        if copied != installed:
            raise w.Failure('the sample food files in the pet folder are %s, not %s'
                            % (copied, installed))
    finally:
        program.stop()


def saved_pet_lives_in_appdata(wine, installation, work):
    """A saved pet in %APPDATA%\\myuruka starts, and the close saves it there."""
    saved_at = w.save_pet(RUNNER, installation.pet)
    program = w.Program(wine, installation.win_exe, work)
    try:
        pet = program.window('ミュルカ')
        # While it runs, neither the installer nor the uninstaller touches it: both end with 2.
        setup = wine.run([os.path.abspath(SETUP), '/S'], check=False)
        uninstaller = wine.run([installation.win_folder + '\\uninstall.exe', '/S',
                                '_?=' + installation.win_folder], check=False)
        if (setup.returncode, uninstaller.returncode) != (2, 2):
            raise w.Failure('over the running program the installer ended with %s and the '
                            'uninstaller with %s (2 and 2 were wanted)'
                            % (setup.returncode, uninstaller.returncode))
        if wine.registry(w.UNINSTALL_KEY) is None:
            raise w.Failure('the uninstaller refused but removed the entry')
        time.sleep(1)
        wine.key(pet, 'alt+F4')
        # "またねっ！" as the window goes: answered as an owner would.
        box = w.wait_for('the goodbye box', lambda: wine.window('ミュルカ', (pet,)) or
                         (program.proc.poll() is not None and 'ended'), 30)
        if box != 'ended':
            wine.key(box, 'Return')
        status = program.proc.wait(30)
        if status != 0:
            raise w.Failure('the program ended with %s after its close' % status)
        w.check_saved(RUNNER, installation.pet, saved_at)
    finally:
        program.stop()


def owners_folder_refused(wine, installation):
    """A portable copy's folder (a pet, the owner's food) is no place to install into."""
    for name, files in (('pet', {'user.ini': b'[PROFILE]\r\nName=x\r\n'}),
                        ('food', {'ごはん.krp': b'owner\'s own dishes'})):
        folder = os.path.join(wine.user_folder(), 'portable-' + name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for file, data in files.items():
            with open(os.path.join(folder, file), 'wb') as f:
                f.write(data)
        before = w.listing(folder)
        result = wine.run([os.path.abspath(SETUP), '/S',
                           '/D=' + windows_path(installation.user, 'portable-' + name)],
                          check=False, timeout=180)
        if result.returncode != 3:
            raise w.Failure('installing into a folder with %s ended with %s, not 3'
                            % (', '.join(files), result.returncode))
        if w.listing(folder) != before:
            raise w.Failure('the installer changed a folder with %s' % ', '.join(files))
        if wine.registry(w.UNINSTALL_KEY) is not None:
            raise w.Failure('the refused installation wrote its entry')
        shutil.rmtree(folder, ignore_errors=True)


def eaten_sample_stays(installation):
    """A sample food file changed in the install folder (a dish eaten from it) is the owner's:
    the uninstaller leaves it, and only it."""
    sample = sorted(n for n in os.listdir(installation.folder) if n.endswith('.krp'))[0]
    path = os.path.join(installation.folder, sample)
    with open(path, 'r+b') as f:
        f.write(b'X')
    os.utime(path, (time.time() + 60, time.time() + 60))
    with open(path, 'rb') as f:
        changed = f.read()
    installation.uninstall(kept=[sample])
    with open(path, 'rb') as f:
        if f.read() != changed:
            raise w.Failure('the uninstaller changed the eaten sample ' + sample)
    shutil.rmtree(installation.folder, ignore_errors=True)


def main():
    work = w.temp_work(os.path.dirname(os.path.abspath(PREFIX)), 'installer')
    wine = w.Wine(PREFIX, work)
    try:
        installation = Installation(wine)
        installation.clean()
        owners_folder_refused(wine, installation)

        installation.install('/AUTOSTART=1')
        installation.check_installed(autostart=True)
        untouched = w.listing(installation.folder)
        first_start(wine, installation, work)
        saved_pet_lives_in_appdata(wine, installation, work)
        if w.listing(installation.folder) != untouched:
            raise w.Failure('the installed program wrote into its install folder')
        pet = w.listing(installation.pet)

        installation.install()
        installation.check_installed(autostart=True)
        if w.listing(installation.pet) != pet:
            raise w.Failure('the second installation changed the pet')

        # The Task Manager switched the start off: the uninstaller removes that switch too.
        switch = ['reg', 'add', APPROVED_KEY, '/v', 'myuruka', '/t', 'REG_BINARY', '/d',
                  '030000000000000000000000', '/f']
        wine.run(switch)
        installation.uninstall()
        if w.listing(installation.pet) != pet:
            raise w.Failure('the uninstaller changed or removed the pet')
        if switched(wine):
            raise w.Failure('the StartupApproved value stayed after the uninstall')

        installation.install()
        installation.check_installed(autostart=False)
        # A portable copy's start with Windows is not this installation's: it stays.
        portable = '"C:\\portable\\myuruka\\myuruka.exe"'
        wine.run(['reg', 'add', w.RUN_KEY, '/v', 'myuruka', '/d', portable, '/f'])
        wine.run(switch)
        quiet = wine.registry(w.UNINSTALL_KEY)['QuietUninstallString']
        program, option = quiet.rsplit(' ', 1)
        wine.run([program.strip('"'), option])
        w.wait_for('the uninstaller to finish', lambda: not os.path.exists(installation.folder) and
                   wine.registry(w.UNINSTALL_KEY) is None, 60)
        if installation.run_value() != portable:
            raise w.Failure('the uninstaller changed a portable copy\'s Run value: %r'
                            % installation.run_value())
        if not switched(wine):
            raise w.Failure('the uninstaller removed a portable copy\'s StartupApproved value')
        wine.run(['reg', 'delete', w.RUN_KEY, '/v', 'myuruka', '/f'], check=False)
        wine.run(['reg', 'delete', APPROVED_KEY, '/v', 'myuruka', '/f'], check=False)

        installation.install()
        installation.check_installed(autostart=False)
        eaten_sample_stays(installation)
        print('installer test: passed')
    except w.Failure as e:
        print('installer test FAILED: %s' % e)
        traceback.print_exc()
        return 1
    finally:
        wine.stop()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
