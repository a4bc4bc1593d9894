# Run by CPack after the packages are made (CPACK_POST_BUILD_SCRIPTS). CPack's DEB generator
# writes a postinst and postrm calling ldconfig for every package with a library in /usr/lib;
# the library package declares the ldconfig trigger instead (its control file "triggers"), so
# those scripts go: the package is unpacked, they are removed, and it is packed again.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(dir "${deb}.unpacked")
  file(REMOVE_RECURSE "${dir}")
  execute_process(COMMAND dpkg-deb -R "${deb}" "${dir}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -R ${deb} failed")
  endif()
  if(EXISTS "${dir}/DEBIAN/triggers")
    file(REMOVE "${dir}/DEBIAN/postinst" "${dir}/DEBIAN/postrm")
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${dir}" "${deb}" OUTPUT_QUIET RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "dpkg-deb -b ${deb} failed")
    endif()
  endif()
  file(REMOVE_RECURSE "${dir}")
endforeach()
