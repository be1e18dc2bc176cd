# The MSI, for deployment by Group Policy, Intune or SCCM: per machine,
# silent with msiexec /qn (conversor.wxs.in says what it installs). Made
# with msitools' wixl as part of windows_packages. Included at the end of
# this folder's CMakeLists.txt, whose ${out}, ${shipped} and ${icon} it
# uses.
set(msi ${out}/conversor-${PROJECT_VERSION}-x64.msi)
configure_file(${CMAKE_CURRENT_LIST_DIR}/conversor.wxs.in ${out}/conversor.wxs @ONLY)

find_program(WIXL wixl REQUIRED)
# Each version's ProductCode is a name-based UUID of the MSI's name within
# this namespace: a new version gets a new code, as a major upgrade needs,
# and a rebuild of the same version the same code. The namespace must never
# change, or a rebuilt version would no longer be the product it was.
set(msi_code_namespace C986CD5D-75F5-493B-92B1-D7DF906B5673)
# wixl 0.101 takes no absolute source path, only names found from the
# folder it runs in: the files are copied into msi-files for it.
set(staged ${out}/msi-files)
# make-msi.cmake makes the MSI of any version from conversor.wxs and the
# staged files, or those of the folder FILES:
#   cmake -D VERSION=1.2.0 -D OUTPUT=/tmp/conversor-1.2.0-x64.msi [-D FILES=DIR] -P make-msi.cmake
# The build makes this version's; the MSI test a later one, to upgrade to.
file(CONFIGURE OUTPUT ${out}/make-msi.cmake @ONLY CONTENT [=[
# Written by installer/msi.cmake.
string(UUID product_code NAMESPACE @msi_code_namespace@
       NAME "conversor-${VERSION}-x64" TYPE SHA1 UPPER)
get_filename_component(OUTPUT "${OUTPUT}" ABSOLUTE)
if(NOT FILES)
  set(FILES "@staged@")
endif()
execute_process(
  COMMAND "@WIXL@" -a x64 -D "Version=${VERSION}" -D "ProductCode=${product_code}"
          -o "${OUTPUT}" "@out@/conversor.wxs"
  WORKING_DIRECTORY "${FILES}"
  RESULT_VARIABLE status ERROR_VARIABLE messages)
# wixl 0.101 says "unimplemented" for a shortcut that is not advertised,
# yet writes it whole (the Shortcut table's Target column); anything else
# it says is shown.
string(REGEX REPLACE "[^\n]*builder\\.vala:[0-9]+: unimplemented\n?" "" messages "${messages}")
if(messages)
  message("${messages}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wixl failed (${status}) making ${OUTPUT}")
endif()
]=])

# Signed once made, when the build has a certificate.
set(sign_msi)
if(CONVERSOR_SIGN)
  set(sign_msi COMMAND ${CONVERSOR_SIGN} ${msi})
endif()
add_custom_command(
  OUTPUT ${msi}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${staged}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}
  COMMAND ${CMAKE_COMMAND} -E copy ${shipped} ${icon} ${staged}
  COMMAND ${CMAKE_COMMAND} -D VERSION=${PROJECT_VERSION} -D OUTPUT=${msi} -P ${out}/make-msi.cmake
  ${sign_msi}
  DEPENDS ${out}/conversor.wxs ${out}/make-msi.cmake ${icon}
          conversor conversor-cli ${out}/LICENSE.txt ${out}/LEEME.txt
  COMMENT "Making the MSI"
  VERBATIM)
add_custom_target(windows_msi DEPENDS ${msi})
add_dependencies(windows_packages windows_msi)
