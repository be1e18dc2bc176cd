#!/bin/sh
# wine-run.sh PROGRAM [ARGS...]: runs one of the build's Windows programs
# under Wine, as CTest's emulator (WINEPREFIX set by the caller).
#
# The prefix's server is asked to stay a minute after its last program
# instead of Wine's three seconds: a test started in the instant the
# previous test's server is shutting down meets a closing socket ("recvmsg:
# Connection reset by peer") and fails before its program runs.
#
# Wine's helper processes (services, explorer...) live as long as the
# server and keep the output of the program that started them: they are
# started here with output going nowhere, before any test's program, or
# CTest would wait a minute for a test's pipe to close. The lock keeps a
# test beside this one from starting them first.
(
  flock 9
  if wineserver -p 60 </dev/null >/dev/null 2>&1 9>&-; then
    wine wineboot </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$WINEPREFIX/.wine-run.lock"
exec wine "$@"
