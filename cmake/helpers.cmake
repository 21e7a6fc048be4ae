# Sources of a folder tree, picked up as files are added so that modules need no list of their own.
function(pr_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
