# The Windows program: the Win32 view layer (src/win32), myuruka.exe and its resources, and
# the program folder beside it. Only for a Windows target (the windows preset's cross build);
# the Qt parts are not built there.

file(GLOB MYURUKA_WIN32_SOURCES CONFIGURE_DEPENDS src/win32/*.cpp src/win32/*.h)
add_library(myuruka_win32 STATIC ${MYURUKA_WIN32_SOURCES})
target_link_libraries(myuruka_win32 PUBLIC myuruka_core user32 gdi32 comctl32 shell32 shcore
                                           ole32 uuid)
target_compile_definitions(myuruka_win32 PUBLIC UNICODE _UNICODE _WIN32_WINNT=0x0A00
                                                WINVER=0x0A00 NOMINMAX)

# The pictures come from the build machine's picture tool (a Qt program): the dev preset's.
set(MYURUKA_HOST_PICTURES ${PROJECT_SOURCE_DIR}/build/dev/myuruka/Img CACHE PATH
    "The Img pictures painted on the build machine (the dev preset's program folder)")
set(MYURUKA_HOST_ICONS ${PROJECT_SOURCE_DIR}/build/dev/icons CACHE PATH
    "The icon pictures painted on the build machine (the dev preset's icons folder)")
add_custom_target(myuruka_pictures ALL
  COMMAND ${CMAKE_COMMAND} -DFROM=${MYURUKA_HOST_PICTURES} -DTO=${MYURUKA_PROGRAM_DIR}/Img
          -P ${PROJECT_SOURCE_DIR}/cmake/CopyHostPictures.cmake
  COMMENT "Copying the pictures of the build machine")

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(MYURUKA_ICO ${CMAKE_BINARY_DIR}/myuruka.ico)
set(MYURUKA_ICO_PNGS)
# Every size Windows asks for at the common scales: 16, 20, 24 and 32 for the small icon
# (100 % to 200 %), 32, 40, 48 and 64 for the large one, 256 for Explorer's biggest view.
foreach(size 16 20 24 32 40 48 64 128 256)
  list(APPEND MYURUKA_ICO_PNGS ${MYURUKA_HOST_ICONS}/hicolor/${size}x${size}/apps/myuruka.png)
endforeach()
add_custom_command(OUTPUT ${MYURUKA_ICO}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/png-to-ico.py ${MYURUKA_ICO}
          ${MYURUKA_ICO_PNGS}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/png-to-ico.py
  COMMENT "Making the icon of the build machine's pictures")
add_custom_target(myuruka_ico DEPENDS ${MYURUKA_ICO})

set(MYURUKA_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/myuruka.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/myuruka.rc.in
               ${CMAKE_BINARY_DIR}/myuruka.rc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/manifest-only.rc.in
               ${CMAKE_BINARY_DIR}/manifest-only.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/myuruka.rc PROPERTIES
                            OBJECT_DEPENDS "${MYURUKA_ICO};${MYURUKA_MANIFEST}")
set_source_files_properties(${CMAKE_BINARY_DIR}/manifest-only.rc PROPERTIES
                            OBJECT_DEPENDS "${MYURUKA_ICO};${MYURUKA_MANIFEST}")

# The program: the GUI subsystem (no console), linked statically (no DLL beside it).
add_executable(myuruka WIN32 src/app/winmain.cpp ${CMAKE_BINARY_DIR}/myuruka.rc)
target_link_libraries(myuruka PRIVATE myuruka_win32)
add_dependencies(myuruka myuruka_ico myuruka_pictures food_files)
# Sections laid out in the file as in memory (4 KiB pages): Windows maps an image either way,
# but Wine maps it from the file only then, and otherwise reads its code into private memory.
target_link_options(myuruka PRIVATE -Wl,--file-alignment,4096)
set_target_properties(myuruka PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MYURUKA_PROGRAM_DIR})
