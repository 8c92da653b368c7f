# The picture outlines of the region data, traced from the pictures in assets/ by tools/rgngen at build time.
set(RGN_PICTURE_FILES)
foreach(index RANGE 39)
  list(APPEND RGN_PICTURE_FILES ${PROJECT_SOURCE_DIR}/assets/pictures/picture${index}.bmp)
endforeach()
set(RGN_OUTLINE_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/PictureOutlines.generated.cpp)
add_custom_command(
  OUTPUT ${RGN_OUTLINE_SOURCE}
  COMMAND rgngen ${RGN_OUTLINE_SOURCE} ${RGN_PICTURE_FILES}
  DEPENDS rgngen ${RGN_PICTURE_FILES}
  COMMENT "Tracing the outlines of the pictures"
  VERBATIM)
target_sources(rgn PRIVATE ${RGN_OUTLINE_SOURCE})
# The picture store paints the embedded pictures.
target_link_libraries(rgn PUBLIC pokoracer_assets)
