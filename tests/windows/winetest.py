"""What the tests of the Windows program and its packages share: Wine on a private Xvfb display
with openbox as its window manager, in a Wine prefix of the build's own, in the Japanese
locale (Wine draws Japanese as empty boxes in the C locale); windows found by their titles and
driven with xdotool; the registry read through `wine reg export`; saved pets made with this
machine's scenario runner."""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import xdisplay  # noqa: E402
from savedpet import check_saved, save_pet  # noqa: E402,F401
from xdisplay import Failure  # noqa: E402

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


def skip_unless_tools(prefix_text):
    """Ends the test as skipped (ctest's SKIP_REGULAR_EXPRESSION) when a tool is missing."""
    xdisplay.skip_unless_tools(prefix_text, ('Xvfb', 'xdotool', 'xwininfo', 'openbox', 'wine'),
                               'scripts/deps windows')


def wait_for(what, predicate, seconds=30.0):
    return xdisplay.wait_for(what, predicate, seconds, 0.2)


class Wine:
    """A private display with a window manager, and Wine in the prefix given (made on the first
    use). stop() ends the display and this prefix's Wine server with every program in it."""

    def __init__(self, prefix, work):
        self.prefix = os.path.abspath(prefix)
        self.work = work
        self.xvfb, self.display = xdisplay.start_xvfb()
        self.env = dict(os.environ, DISPLAY=self.display, WINEPREFIX=self.prefix, **WINE_ENV)
        self.env.pop('SESSION_MANAGER', None)
        self.openbox = xdisplay.start_openbox(self.env)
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
        xdisplay.stop(self.openbox, self.xvfb)


class Program:
    """A program started under Wine, what it writes in NAME.log of the work folder."""

    def __init__(self, wine, exe, work, name='program'):
        self.wine = wine
        self.log = open(os.path.join(work, name + '.log'), 'w+')
        self.proc = wine.start([exe], self.log)

    def alive(self):
        if self.proc.poll() is not None:
            self.log.seek(0)
            raise Failure('the program ended early with %s:\n%s'
                          % (self.proc.returncode, self.log.read()))
        return True

    def window(self, title, other_than=(), seconds=60):
        return wait_for('the window "%s"' % title,
                        lambda: self.alive() and self.wine.window(title, other_than), seconds)

    def gone(self, wid, what):
        wait_for(what + ' to close',
                 lambda: wid not in [x for x, _ in self.wine.windows()], 30)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(10)
        self.log.close()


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
