# Copies the pictures that the build machine's picture tool painted (the dev preset's Img/)
# into the Windows program folder: the cross build cannot run the Qt tool, so it takes them
# from there and never paints them anew.
if(NOT EXISTS ${FROM}/Mof_IMG_0a.bmp)
  message(FATAL_ERROR "No pictures in ${FROM}: paint them on this machine first with\n"
                      "  scripts/build dev myuruka_pictures myuruka_icons\n"
                      "or point MYURUKA_HOST_PICTURES at a folder that has them.")
endif()
file(GLOB pictures ${FROM}/*.bmp)
file(MAKE_DIRECTORY ${TO})
file(COPY ${pictures} DESTINATION ${TO})
