# Packs the data tree into the archives that start-up loads from the game-data folder "Data":
#   data/engine -> Data/engine.pack, data/game -> Data/data.pack, data/sounds -> Data/sounds.pack
# and copies data/splash to the folder "splash" beside "Data".
set(RUK_DATA_OUT ${CMAKE_BINARY_DIR}/Data)

function(ruk_pack_folder folder pack)
  set(src ${CMAKE_SOURCE_DIR}/data/${folder})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${src}/*)
  set(out ${RUK_DATA_OUT}/${pack})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${RUK_DATA_OUT}
    COMMAND ${CMAKE_COMMAND} -E remove -f ${out}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${out} --format=zip .
    WORKING_DIRECTORY ${src}
    DEPENDS ${files}
    COMMENT "Packing ${pack}")
  set(RUK_PACKS ${RUK_PACKS} ${out} PARENT_SCOPE)
endfunction()

ruk_pack_folder(engine engine.pack)
ruk_pack_folder(game data.pack)
ruk_pack_folder(sounds sounds.pack)

file(GLOB_RECURSE RUK_SPLASH_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/splash/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/splash/.stamp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/splash ${CMAKE_BINARY_DIR}/splash
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/splash/.stamp
  DEPENDS ${RUK_SPLASH_FILES}
  COMMENT "Copying splash")

add_custom_target(data_packs ALL DEPENDS ${RUK_PACKS} ${CMAKE_BINARY_DIR}/splash/.stamp)
