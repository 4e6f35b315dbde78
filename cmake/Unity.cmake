# ruk_compile_xlib_apart(sources...): Xlib's macros (Bool, None, Status and more) would leak
# from a source that includes it into the sources batched after it, so such sources are
# compiled on their own.
function(ruk_compile_xlib_apart)
  if(NOT RUK_UNITY_BUILD)
    return()
  endif()
  foreach(source ${ARGN})
    file(STRINGS ${source} xlib REGEX "#include (<X11/|\"(ogre/)?x11\\.h\")")
    if(xlib)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
