# Sourced by test.sh and run.sh: how many compile jobs, and a compiler cache that works from any
# checkout folder.
#
# LUMARIN_JOBS limits the parallel compile and test jobs (default: every processor), so that a
# small machine's run can be reproduced on a large one.
LUMARIN_JOBS=${LUMARIN_JOBS:-$(nproc)}
export LUMARIN_JOBS
# ccache, when installed, is the compiler launcher (see CMakeLists.txt). Paths below the checkout
# are hashed relative to it and the build folder's name is left out, so a fresh clone in another
# folder (CI) hits the objects an earlier clone stored. The cache itself stays in the user's cache
# folder (ccache's default, or CCACHE_DIR), outside the checkout. The sloppiness lets ccache cache
# compiles that use a precompiled header and headers written moments before (the .gch itself).
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
