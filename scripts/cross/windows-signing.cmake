# Signing the Windows files. Given a certificate when the build is
# configured (CONVERSOR_SIGN_CERT and CONVERSOR_SIGN_KEY, with
# CONVERSOR_SIGN_PASSWORD_FILE and CONVERSOR_SIGN_TIMESTAMP_URL if needed: as
# -D options or environment variables of the same names), every program is
# signed as it is linked, and the installer, its uninstaller and the MSI as
# they are made, by scripts/sign-windows-file.sh through the wrapper
# CONVERSOR_SIGN written here. Without one, the build says it is unsigned
# and goes on: CONVERSOR_SIGN is empty.
foreach(setting CERT KEY PASSWORD_FILE TIMESTAMP_URL)
  if(NOT DEFINED CONVERSOR_SIGN_${setting})
    set(CONVERSOR_SIGN_${setting} "$ENV{CONVERSOR_SIGN_${setting}}")
  endif()
endforeach()

set(CONVERSOR_SIGN "")
if(CONVERSOR_SIGN_CERT)
  find_program(OSSLSIGNCODE osslsigncode REQUIRED)
  set(CONVERSOR_SIGN ${CMAKE_BINARY_DIR}/sign-windows-file)
  file(CONFIGURE OUTPUT ${CONVERSOR_SIGN} @ONLY CONTENT [[#!/bin/sh
# Written by CMake: signs a Windows file with this build's certificate.
CONVERSOR_SIGN_CERT='@CONVERSOR_SIGN_CERT@' CONVERSOR_SIGN_KEY='@CONVERSOR_SIGN_KEY@' \
CONVERSOR_SIGN_PASSWORD_FILE='@CONVERSOR_SIGN_PASSWORD_FILE@' \
CONVERSOR_SIGN_TIMESTAMP_URL='@CONVERSOR_SIGN_TIMESTAMP_URL@' CONVERSOR_SIGN_URL='@PROJECT_HOMEPAGE_URL@' \
exec '@PROJECT_SOURCE_DIR@/scripts/sign-windows-file.sh' "$@"
]])
  file(CHMOD ${CONVERSOR_SIGN} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  message(STATUS "Windows files signed with ${CONVERSOR_SIGN_CERT}")
else()
  message(STATUS "Windows files unsigned: no certificate given (CONVERSOR_SIGN_CERT)")
endif()

# Signs a program each time it is linked.
function(conversor_sign_program target)
  if(CONVERSOR_SIGN)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CONVERSOR_SIGN} $<TARGET_FILE:${target}>
      COMMENT "Signing ${target}"
      VERBATIM)
  endif()
endfunction()
