"""What the tests on a private X display share: an Xvfb that picks a free display number of its
own (-displayfd), openbox on it, waiting for a window or any other condition, and ending the
processes started. A test script finds this module through its own folder:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
"""
import os
import shutil
import subprocess
import tempfile
import time
import traceback


class Failure(Exception):
    pass


def start_program(exe, folder, work, env, log):
    """Starts the program from its folder on the display of env, over X, in C.UTF-8, with a home
    of its own in work and no session bus, system bus or session manager to reach. Gives the
    process and alive(), which raises a Failure with the program's output once it has ended."""
    nowhere = 'unix:path=/nonexistent/myuruka-test'
    env = dict(env, HOME=os.path.join(work, 'home'), QT_QPA_PLATFORM='xcb', LANG='C.UTF-8',
               DBUS_SESSION_BUS_ADDRESS=nowhere, DBUS_SYSTEM_BUS_ADDRESS=nowhere,
               XDG_RUNTIME_DIR=work)
    env.pop('SESSION_MANAGER', None)
    os.makedirs(env['HOME'], exist_ok=True)
    program = subprocess.Popen([exe], cwd=folder, env=env, stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True)

    def alive():
        if program.poll() is not None:
            log.seek(0)
            raise Failure('the program ended early with %s:\n%s' % (program.returncode,
                                                                    log.read()))
        return True
    return program, alive


def run_in_work_folder(prefix, run, passed):
    """Runs run(work) in a temporary folder of its own and gives the test's exit code: 0 with the
    line `passed`, 1 with "FAIL: " and what failed (a Failure's text, or any other error's
    trace). The folder goes in any case."""
    work = tempfile.mkdtemp(prefix=prefix)
    try:
        run(work)
    except Failure as e:
        print('FAIL: ' + str(e))
        return 1
    except Exception:
        print('FAIL:\n' + traceback.format_exc())
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(passed)
    return 0


def skip_unless_tools(label, tools, hint=None):
    """Ends the test as skipped ("LABEL skipped: TOOL is not installed", ctest's
    SKIP_REGULAR_EXPRESSION) when one of the tools is missing; hint says where it comes from."""
    for tool in tools:
        if shutil.which(tool) is None:
            print('%s skipped: %s is not installed%s' % (label, tool,
                                                         ' (%s)' % hint if hint else ''))
            raise SystemExit(0)


def wait_for(what, predicate, seconds=20.0, step=0.1):
    """The first true value of predicate, asked every step seconds; Failure after seconds."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise Failure('timed out waiting for ' + what)


def start_xvfb(size=(1280, 800)):
    """A private Xvfb at 96 dpi without TCP: (its process, its display name ":N")."""
    read, write = os.pipe()
    proc = subprocess.Popen(
        ['Xvfb', '-displayfd', str(write), '-screen', '0', '%dx%dx24' % size, '-dpi', '96',
         '-nolisten', 'tcp'], pass_fds=[write], stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        stop(proc)
        raise Failure('Xvfb did not start')
    return proc, ':' + number


def start_openbox(env, log=subprocess.DEVNULL):
    """openbox on the display of env, without a session manager."""
    return subprocess.Popen(['openbox', '--sm-disable'], env=env, stdout=log,
                            stderr=subprocess.STDOUT)


def stop(*procs):
    """Ends each process still running (those that are None are passed over): terminated,
    killed when it does not end within ten seconds."""
    for proc in procs:
        if proc is None or proc.poll() is not None:
            continue
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(10)
