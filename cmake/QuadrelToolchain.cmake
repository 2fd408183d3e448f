# Faster builds where the tools are there: mold links, and ccache (when present) caches compiles.
# QUADREL_CCACHE=OFF leaves ccache out, as when the build itself is measured.
option(QUADREL_CCACHE "Compile through ccache when it is installed" ON)
find_program(QUADREL_CCACHE_PROGRAM ccache)
if(QUADREL_CCACHE AND QUADREL_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${QUADREL_CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QUADREL_CCACHE_PROGRAM})
endif()

find_program(QUADREL_MOLD mold)
if(QUADREL_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
