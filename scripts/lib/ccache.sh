# Every build compiles through ccache (CMakePresets.json gives it as the
# compiler launcher; scripts/package-test.sh puts Debian's ccache links
# first in PATH). Sourced by the build scripts, which set `root`.
#
# Paths inside the clone are hashed as relative to it and the build folder
# is left out of the hash, so that a new clone of the same sources on the
# same machine compiles nothing again: its debug information then names the
# folder of the clone that compiled an object first, which no test reads.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# Qt's test library defines the test's source and build folders as
# absolute paths on every test target; no test reads them (QFINDTESTDATA),
# so they are left out of the hash, or every Qt test would compile again in
# each new clone.
export CCACHE_IGNOREOPTIONS="-DQT_TESTCASE_SOURCEDIR=* -DQT_TESTCASE_BUILDDIR=*"
# Room for every build of the test command (native, sanitizers, the
# package, three other processors, Windows, the page) with a margin.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
