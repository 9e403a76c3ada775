#!/usr/bin/python3
"""Debian's Orca with its debug log written line by line to LOG, so that a test reads each
utterance as it is spoken: Orca 43 opens its debug file fully buffered.

  orca_logged.py LOG [ORCA OPTION ...]

Orca runs here in its own session only: the check for other Orcas of this user, which
would find those of other sessions on the machine and refuse to start, is left out, and
the process keeps its own name, so that no "orca --replace" elsewhere ends it.
"""
import runpy
import sys

from orca import debug

log, options = sys.argv[1], sys.argv[2:]
sys.argv = ['orca'] + options
launcher = runpy.run_path('/usr/bin/orca', run_name='orca_launcher')
main = launcher['main']
main.__globals__['otherOrcas'] = lambda: []
main.__globals__['setProcessName'] = lambda name: False
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, 'w', buffering=1, encoding='utf-8')
sys.exit(main())
