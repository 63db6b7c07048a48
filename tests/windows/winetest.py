"""What the tests of the Windows program and its packages share: Wine on a private Xvfb display
with openbox as its window manager, in a Wine prefix of the build's own, in the Japanese
locale (Wine draws Japanese as empty boxes in the C locale); windows found by their titles and
driven with xdotool; the registry read through `wine reg export`; saved pets made with this
machine's scenario runner."""
import datetime
import os
import re
import shutil
import subprocess
import tempfile
import time

WINE_ENV = {
    'LANG': 'ja_JP.UTF-8',
    'LC_ALL': 'ja_JP.UTF-8',
    'WINEDEBUG': '-all',
    # No .NET or Gecko installers, no menu entries on the machine's desktop.
    'WINEDLLOVERRIDES': 'mscoree,mshtml=;winemenubuilder.exe=d',
    'WAYLAND_DISPLAY': '',
}
TWIPS = 15  # twips to a pixel at 96 dpi
UNINSTALL_KEY = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\myuruka'
RUN_KEY = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Run'


class Failure(Exception):
    pass


def skip_unless_tools(prefix_text):
    """Ends the test as skipped (ctest's SKIP_REGULAR_EXPRESSION) when a tool is missing."""
    for tool in ('Xvfb', 'xdotool', 'xwininfo', 'openbox', 'wine'):
        if shutil.which(tool) is None:
            print('%s skipped: %s is not installed (scripts/deps windows)' % (prefix_text, tool))
            raise SystemExit(0)


def wait_for(what, predicate, seconds=30.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.2)
    raise Failure('timed out waiting for ' + what)


class Wine:
    """A private display with a window manager, and Wine in the prefix given (made on the first
    use). stop() ends the display and this prefix's Wine server with every program in it."""

    def __init__(self, prefix, work):
        self.prefix = os.path.abspath(prefix)
        self.work = work
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write), '-screen', '0', '1280x800x24', '-dpi', '96',
             '-nolisten', 'tcp'], pass_fds=[write], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise Failure('Xvfb did not start')
        self.display = ':' + number
        self.env = dict(os.environ, DISPLAY=self.display, WINEPREFIX=self.prefix, **WINE_ENV)
        self.env.pop('SESSION_MANAGER', None)
        self.openbox = subprocess.Popen(['openbox', '--sm-disable'], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.makedirs(os.path.dirname(self.prefix), exist_ok=True)
        if not os.path.exists(os.path.join(self.prefix, '.made')):
            self.run(['wineboot', '-i'], timeout=300)
            open(os.path.join(self.prefix, '.made'), 'w').close()

    # Programs and the registry.
    def run(self, args, timeout=120, check=True):
        r = subprocess.run(['wine'] + args, env=self.env, capture_output=True, timeout=timeout)
        if check and r.returncode != 0:
            raise Failure('wine %s ended with %s:\n%s' % (' '.join(args), r.returncode,
                                                          r.stdout.decode(errors='replace')
                                                          + r.stderr.decode(errors='replace')))
        return r

    def start(self, args, log):
        return subprocess.Popen(['wine'] + args, env=self.env, stdout=log,
                                stderr=subprocess.STDOUT)

    def wait_idle(self, timeout=120):
        """Until every program of the prefix has ended (the Wine server with them)."""
        subprocess.run(['wineserver', '-w'], env=self.env, timeout=timeout)

    def registry(self, key):
        """The values of a key as {name: str or int}, or None when the key is missing."""
        out = os.path.join(self.work, 'key.reg')
        if os.path.exists(out):
            os.remove(out)
        if self.run(['reg', 'export', key, out, '/y'], check=False).returncode != 0:
            return None
        with open(out, 'rb') as f:
            data = f.read()
        text = data.decode('utf-16') if data[:2] in (b'\xff\xfe', b'\xfe\xff') else data.decode()
        values = {}
        for m in re.finditer(r'^"((?:[^"\\]|\\.)*)"=(?:"((?:[^"\\]|\\.)*)"|dword:([0-9a-f]{8}))',
                             text, re.M):
            name = m.group(1).replace('\\"', '"').replace('\\\\', '\\')
            if m.group(3) is not None:
                values[name] = int(m.group(3), 16)
            else:
                values[name] = m.group(2).replace('\\"', '"').replace('\\\\', '\\')
        return values

    def user_folder(self):
        """The prefix's folder of the user (drive_c/users/NAME) as a path of this machine."""
        users = os.path.join(self.prefix, 'drive_c', 'users')
        names = [n for n in os.listdir(users) if n != 'Public' and
                 os.path.isdir(os.path.join(users, n, 'AppData'))]
        if len(names) != 1:
            raise Failure('no single user in the Wine prefix: %s' % names)
        return os.path.join(users, names[0])

    # Windows.
    def windows(self):
        """(id, title) of every window that is shown."""
        r = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '.'], env=self.env,
                           capture_output=True, text=True)
        found = []
        for wid in r.stdout.split():
            name = subprocess.run(['xdotool', 'getwindowname', wid], env=self.env,
                                  capture_output=True, text=True).stdout.rstrip('\n')
            found.append((wid, name))
        return found

    def window(self, title, other_than=()):
        for wid, name in self.windows():
            if name == title and wid not in other_than:
                return wid
        return None

    def geometry(self, wid):
        out = subprocess.run(['xdotool', 'getwindowgeometry', '--shell', wid], env=self.env,
                             capture_output=True, text=True).stdout
        g = dict(line.split('=', 1) for line in out.split())
        return int(g['X']), int(g['Y']), int(g['WIDTH']), int(g['HEIGHT'])

    def click(self, wid, twips_x, twips_y):
        """A left click at a place of a window's client area, in twips at 96 dpi."""
        self.xdotool('mousemove', '--window', wid, str(twips_x // TWIPS), str(twips_y // TWIPS))
        time.sleep(0.2)
        self.xdotool('click', '1')

    def key(self, wid, *keys):
        self.xdotool('windowactivate', '--sync', wid)
        self.xdotool('key', '--clearmodifiers', *keys)

    def xdotool(self, *args):
        subprocess.run(['xdotool'] + list(args), env=self.env, check=True,
                       capture_output=True)

    def frame(self, wid):
        """The window manager's frame around a window (the window itself when it has none)."""
        while True:
            out = subprocess.run(['xwininfo', '-tree', '-id', wid], env=self.env,
                                 capture_output=True, text=True).stdout
            m = re.search(r'Parent window id: (0x[0-9a-f]+)', out)
            if not m or '(the root window)' in out.split('Parent window id:')[1].split('\n')[0]:
                return wid
            wid = str(int(m.group(1), 16))

    def screenshot(self, tool, path, wid=None):
        """A PNG of the display, or of one window with its frame and title, with the picture
        tool of a Qt build."""
        args = [tool, path] + ([self.frame(wid)] if wid else [])
        subprocess.run(args, env=dict(self.env, QT_QPA_PLATFORM='xcb'), check=True,
                       capture_output=True)

    def stop(self):
        subprocess.run(['wineserver', '-k'], env=self.env, capture_output=True)
        for proc in (self.openbox, self.xvfb):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()


def scenario(runner, script):
    r = subprocess.run([runner, '-'], input=script, capture_output=True, text=True)
    return r.returncode, r.stdout


def ini_value(folder, key):
    with open(os.path.join(folder, 'user.ini'), 'rb') as f:
        text = f.read().decode('cp932', 'replace')
    m = re.search(r'^' + key + r'=(.*?)\r?$', text, re.M)
    return m.group(1) if m else None


def save_pet(runner, folder, seconds_ago=30):
    """A pet saved seconds_ago into folder by the scenario runner; returns its LASTTIME."""
    os.makedirs(folder, exist_ok=True)
    saved = datetime.datetime.now().replace(microsecond=0) - datetime.timedelta(
        seconds=seconds_ago)
    saved_at = saved.strftime('%Y/%m/%d %H:%M:%S')
    fields = ['userName 花子', 'userMail hanako@example.jp', 'userSex ♀', 'userAge 19',
              'userType 夜型', 'petName もふ', 'petType まじめ', 'petModel モフリーノ',
              'petVer 1.51', 'maxHp 100', 'hp 80', 'maxMp 60', 'mp 10', 'power 30',
              'brain 80', 'happy 70', 'manpuku 40', 'startTime "2026/01/01 09:00:00"']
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


def listing(folder):
    """Every file and folder under folder, with the bytes of each file."""
    out = {}
    for top, dirs, files in os.walk(folder):
        for d in dirs:
            out[os.path.relpath(os.path.join(top, d), folder)] = 'dir'
        for name in files:
            path = os.path.join(top, name)
            with open(path, 'rb') as f:
                out[os.path.relpath(path, folder)] = f.read()
    return out


def temp_work(build_dir, name):
    base = os.path.join(build_dir, 'wine-tests')
    os.makedirs(base, exist_ok=True)
    return tempfile.mkdtemp(prefix=name + '-', dir=base)
