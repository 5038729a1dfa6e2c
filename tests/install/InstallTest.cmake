# Installs the build under the prefix /usr into DESTDIR and checks what a desktop needs to list
# and start the program: the program and its recognition helper, a valid desktop entry naming the
# program, and the icon it names.
cmake_policy(VERSION 3.25)

set(failures "")
macro(fail message)
  list(APPEND failures "${message}")
endmacro()

file(REMOVE_RECURSE "${DESTDIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${DESTDIR}"
          ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /usr
  RESULT_VARIABLE installed OUTPUT_VARIABLE installLog ERROR_VARIABLE installLog)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${installLog}")
endif()

set(program "${DESTDIR}/usr/bin/korvela")
set(recognizer "${DESTDIR}/usr/libexec/korvela/korvela-recognizer")
set(entry "${DESTDIR}/usr/share/applications/korvela.desktop")
set(icon "${DESTDIR}/usr/share/icons/hicolor/scalable/apps/korvela.svg")

foreach(executable "${program}" "${recognizer}")
  execute_process(COMMAND test -f "${executable}" -a -x "${executable}" RESULT_VARIABLE runs)
  if(NOT runs EQUAL 0)
    fail("no executable program at ${executable}")
  endif()
endforeach()
# The helper runs as installed: with its input closed it ends at once, quietly and well.
if(EXISTS "${recognizer}")
  execute_process(COMMAND "${recognizer}" INPUT_FILE /dev/null TIMEOUT 30
    RESULT_VARIABLE ended OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT ended EQUAL 0 OR NOT said STREQUAL "")
    fail("${recognizer} with its input closed (status ${ended}): ${said}")
  endif()
endif()

if(NOT EXISTS "${icon}")
  fail("no icon at ${icon}")
else()
  file(READ "${icon}" svg)
  if(NOT svg MATCHES "<svg[ \t\r\n]")
    fail("${icon} is not an SVG picture")
  endif()
endif()

if(NOT EXISTS "${entry}")
  fail("no desktop entry at ${entry}")
else()
  execute_process(COMMAND desktop-file-validate "${entry}"
    RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT valid EQUAL 0 OR NOT said STREQUAL "")
    fail("desktop-file-validate (status ${valid}): ${said}")
  endif()
  file(READ "${entry}" text)
  set(text "\n${text}")
  # The keys that launchers act on; the icon name is the installed icon's file name.
  foreach(expected "Type=Application" "Name=Korvela" "Exec=korvela" "Icon=korvela"
                   "Categories=Utility;")
    string(FIND "${text}" "\n${expected}\n" at)
    if(at EQUAL -1)
      fail("${entry} lacks the line ${expected}")
    endif()
  endforeach()
  if(NOT text MATCHES "\nComment=[^\n]*[а-яА-Я]")
    fail("${entry} has no Comment in Russian")
  endif()
  if(text MATCHES "\nNoDisplay=true")
    fail("${entry} hides the program from launchers")
  endif()
endif()

if(failures)
  list(JOIN failures "\n  " report)
  message(FATAL_ERROR "install check failed:\n  ${report}")
endif()
