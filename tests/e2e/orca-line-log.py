"""Runs Orca with its debug log written line by line, so that a check reading
the log sees each utterance as soon as Orca speaks it (Orca itself leaves the
log to Python's block buffering). Usage: orca-line-log.py LOGFILE"""

import builtins
import runpy
import sys

log = sys.argv[1]
plain_open = builtins.open


def open_log_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)


builtins.open = open_log_line_buffered
sys.argv = ["orca", "--debug-file", log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
