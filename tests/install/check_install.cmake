# Installs the build into a scratch prefix and checks the layout a desktop and
# the program expect: the programs in bin/, what they read in share/zl604tools/,
# the menu entry with its icon; the installed programs answer --version.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(result)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(expected
    bin/zl604tools bin/zl604cli
    share/zl604tools/zl604tools-defaults.ini
    share/applications/zl604tools.desktop
    share/icons/hicolor/scalable/apps/zl604tools.svg)
foreach(face front back top bottom right left)
  list(APPEND expected share/zl604tools/Texture/${face}.bmp)
endforeach()
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/zl604tools.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/zl604tools.desktop" entry)
foreach(line "Exec=zl604tools" "Icon=zl604tools" "Type=Application")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the menu entry lacks '${line}'")
  endif()
endforeach()

foreach(program zl604tools zl604cli)
  execute_process(COMMAND "${PREFIX}/bin/${program}" --version
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result OR NOT out MATCHES "^${program} [0-9]+\\.[0-9]+\\.[0-9]+")
    message(FATAL_ERROR "${program} --version: ${result} '${out}' '${err}'")
  endif()
endforeach()
message(STATUS "installed layout complete below ${PREFIX}")
