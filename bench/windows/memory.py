#!/usr/bin/env python3
"""The Windows program's memory beside its floor, measured side by side in one run under Wine
on a private display: the program of the portable zip with a saved pet (made by the build
machine's scenario runner), and bench/windows/floor-window.cpp, a window with a Japanese text
in the program's font, a button and a three-second timer. After SECONDS (60) both are read
from Linux's /proc/PID/status (the Wine process is the program's): RssAnon, the private memory
that is resident (Wine's own DLLs and heaps with it), and VmRSS; the difference of RssAnon is
what the program itself holds. With --maps, the largest private mappings of each are listed.

  memory.py ZIP SCENARIO_RUNNER WINEPREFIX FLOOR_EXE [SECONDS] [--maps]
"""
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', '..', 'tests', 'windows'))
import wine_program as p  # noqa: E402
import winetest as w  # noqa: E402


def status(pid):
    with open('/proc/%d/status' % pid) as f:
        fields = dict(line.split(':', 1) for line in f if ':' in line)
    return {k: int(fields[k].split()[0]) for k in ('VmRSS', 'RssAnon', 'RssFile')}


def largest_private(pid, count=12):
    """The private mappings holding the most resident memory: (kB, range, name)."""
    out, current = [], None
    with open('/proc/%d/smaps' % pid) as f:
        for line in f:
            head = line.split()
            if head and '-' in head[0] and not head[0].endswith(':'):
                current = [0, head[0], head[5] if len(head) > 5 else '[anonymous]']
                out.append(current)
            elif line.startswith('Anonymous:') and current is not None:
                current[0] += int(head[1])
    return sorted(out, reverse=True)[:count]


def main(archive, runner, prefix, floor, seconds=60, maps=False):
    w.skip_unless_tools('memory benchmark')
    with p.Run(archive, runner, prefix, 'memory') as run:
        program, _ = run.open_pet()
        floor_program = w.Program(run.wine, floor, run.work, 'floor')
        run.programs.append(floor_program)
        floor_program.window('床')
        time.sleep(seconds)
        program.alive()
        floor_program.alive()
        pet, base = status(program.proc.pid), status(floor_program.proc.pid)
        mib = 1024.0
        print('after %d s under Wine, side by side (kB; MiB in brackets):' % seconds)
        for name, s in (('myuruka.exe', pet), ('floor-window.exe', base)):
            print('  %-17s RssAnon %6d (%.1f)  VmRSS %6d (%.1f)  RssFile %6d'
                  % (name, s['RssAnon'], s['RssAnon'] / mib, s['VmRSS'], s['VmRSS'] / mib,
                     s['RssFile']))
        print('  the program over its floor: RssAnon %+d kB (%+.1f MiB)'
              % (pet['RssAnon'] - base['RssAnon'], (pet['RssAnon'] - base['RssAnon']) / mib))
        if maps:
            for name, pid in (('myuruka.exe', program.proc.pid),
                              ('floor-window.exe', floor_program.proc.pid)):
                print('largest private mappings of %s:' % name)
                for kb, where, what in largest_private(pid):
                    print('  %6d kB %s %s' % (kb, where, what))
    return 0


if __name__ == '__main__':
    args = [a for a in sys.argv[1:] if a != '--maps']
    if len(args) < 4:
        sys.exit(__doc__)
    sys.exit(main(args[0], args[1], args[2], args[3], int(args[4]) if len(args) > 4 else 60,
                  '--maps' in sys.argv))
