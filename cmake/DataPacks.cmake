# Packs the data tree into the archives that start-up loads from the game-data folder "Data":
#   data/engine -> Data/engine.pack, data/game with the pictures rendered from data/art/game
#   and the particle effects written by scripts/make-effects.py -> Data/data.pack,
#   the music and sounds rendered from data/audio -> Data/sounds.pack
# and copies data/splash to the folder "splash" beside "Data".
set(RUK_DATA_OUT ${CMAKE_BINARY_DIR}/Data)

# ruk_pack_folder(FOLDER PACK [EXTRA files...] [TREE folder stamp [folder stamp...]]): the
# folder data/FOLDER (where there is one: a pack may be made of build output alone), the
# extra files (taken from Debian packages) are packed at the archive's top level beside the
# folder's content; each tree (build output, made by the command whose output is its stamp)
# is merged into it.
function(ruk_pack_folder folder pack)
  cmake_parse_arguments(ARG "" "" "EXTRA;TREE" ${ARGN})
  set(src ${CMAKE_SOURCE_DIR}/data/${folder})
  set(stage ${CMAKE_BINARY_DIR}/pack_stage/${folder})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${src}/*)
  set(out ${RUK_DATA_OUT}/${pack})
  set(copy_src "")
  if(EXISTS ${src})
    set(copy_src COMMAND ${CMAKE_COMMAND} -E copy_directory ${src} ${stage})
  endif()
  set(copy_extra "")
  if(ARG_EXTRA)
    set(copy_extra COMMAND ${CMAKE_COMMAND} -E copy ${ARG_EXTRA} ${stage})
  endif()
  set(copy_trees "")
  set(tree_stamps "")
  while(ARG_TREE)
    list(POP_FRONT ARG_TREE tree tree_stamp)
    list(APPEND copy_trees COMMAND ${CMAKE_COMMAND} -E copy_directory ${tree} ${stage})
    list(APPEND tree_stamps ${tree_stamp})
  endwhile()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    ${copy_src}
    ${copy_extra}
    ${copy_trees}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${RUK_DATA_OUT}
    COMMAND ${CMAKE_COMMAND} -E remove -f ${out}
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CMAKE_COMMAND} -E tar cf ${out} --format=zip .
    DEPENDS ${files} ${ARG_EXTRA} ${tree_stamps}
    COMMENT "Packing ${pack}")
  set(RUK_PACKS ${RUK_PACKS} ${out} PARENT_SCOPE)
endfunction()

# The debug overlay's font (package fonts-dejavu-core).
find_file(RUK_DEBUG_FONT DejaVuSansMono.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH)

# The skinned models, written as OGRE XML in data/models and converted to binary meshes
# and skeletons with OgreXMLConverter (package ogre-1.12-tools); packed into data.pack.
find_program(RUK_XML_CONVERTER OgreXMLConverter REQUIRED)
file(GLOB RUK_MODEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/models/*.xml)
set(RUK_MODELS "")
foreach(source ${RUK_MODEL_SOURCES})
  get_filename_component(name ${source} NAME)
  string(REGEX REPLACE "\\.xml$" "" name ${name})
  set(model ${CMAKE_BINARY_DIR}/models/${name})
  add_custom_command(OUTPUT ${model}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/models
    COMMAND ${RUK_XML_CONVERTER} -q -log ${CMAKE_BINARY_DIR}/models/converter.log ${source} ${model}
    DEPENDS ${source}
    COMMENT "Converting ${name}")
  list(APPEND RUK_MODELS ${model})
endforeach()

# The pictures, drawn as SVG in data/art/game and rendered at build time into the tree
# that data.pack merges (packages librsvg2-bin and python3-pil); then every button caption
# of the layouts is checked for a readable contrast against its pictures. Debian's own
# python3, where python3-pil lives, rather than another one first on the PATH.
find_program(RUK_RSVG rsvg-convert REQUIRED)
find_program(RUK_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# ruk_render_art(SOURCE OUTPUT STAMP [ATLASES file] [AFTER command...] [DEPENDS files...]):
# renders the SVG tree SOURCE into OUTPUT, then runs the AFTER command on the result.
set(RUK_ART_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/render-art.py)
function(ruk_render_art source output stamp)
  cmake_parse_arguments(ARG "" "ATLASES" "AFTER;DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source}/*)
  set(atlases "")
  if(ARG_ATLASES)
    set(atlases --atlases ${ARG_ATLASES})
  endif()
  set(after "")
  if(ARG_AFTER)
    set(after COMMAND ${ARG_AFTER})
  endif()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${output}
    COMMAND ${RUK_SYSTEM_PYTHON} ${RUK_ART_SCRIPT} ${source} ${output} ${atlases} --rsvg ${RUK_RSVG}
    ${after}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${RUK_ART_SCRIPT} ${ARG_ATLASES} ${ARG_DEPENDS}
    COMMENT "Rendering the pictures of ${source}")
endfunction()

set(RUK_ART_OUT ${CMAKE_BINARY_DIR}/art/game)
set(RUK_ART_STAMP ${CMAKE_BINARY_DIR}/art/game.stamp)
set(RUK_ATLASES ${CMAKE_SOURCE_DIR}/data/game/common/atlases.xml)
set(RUK_CONTRAST_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/check-contrast.py)
# The fonts of the game's texts (package fonts-dejavu-core).
find_file(RUK_TEXT_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH)
find_file(RUK_TEXT_BOLD_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH)
get_filename_component(RUK_TEXT_FONT_FOLDER ${RUK_TEXT_FONT} DIRECTORY)
set(RUK_FONTDEF ${CMAKE_SOURCE_DIR}/data/game/fonts/text.fontdef)
set(RUK_STRINGS ${CMAKE_SOURCE_DIR}/data/game/common/strings.xml)
# The screens' layouts and the level's, whose texts stand over pictures of their own.
file(GLOB RUK_LAYOUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/game/UI/*.xml)
list(APPEND RUK_LAYOUTS ${CMAKE_SOURCE_DIR}/data/game/Game.xml)
ruk_render_art(${CMAKE_SOURCE_DIR}/data/art/game ${RUK_ART_OUT} ${RUK_ART_STAMP} ATLASES ${RUK_ATLASES}
  AFTER ${RUK_SYSTEM_PYTHON} ${RUK_CONTRAST_SCRIPT} ${RUK_ART_OUT} ${RUK_ATLASES} ${RUK_FONTDEF} ${RUK_TEXT_FONT_FOLDER}
        ${RUK_STRINGS} ${RUK_LAYOUTS}
  DEPENDS ${RUK_CONTRAST_SCRIPT} ${RUK_LAYOUTS} ${RUK_FONTDEF} ${RUK_STRINGS})

# The particle effects, whose pictures are drawn by the script or rendered from data/art/game,
# written into the tree data.pack merges as "effects/NAME.pyro".
set(RUK_EFFECTS_OUT ${CMAKE_BINARY_DIR}/pyro)
set(RUK_EFFECTS_DIR ${RUK_EFFECTS_OUT}/effects)
set(RUK_EFFECTS_STAMP ${CMAKE_BINARY_DIR}/pyro.stamp)
set(RUK_EFFECTS_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/make-effects.py)
file(GLOB_RECURSE RUK_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/art/game/*.svg)
add_custom_command(OUTPUT ${RUK_EFFECTS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${RUK_EFFECTS_OUT}
  COMMAND ${RUK_SYSTEM_PYTHON} ${RUK_EFFECTS_SCRIPT} ${CMAKE_SOURCE_DIR}/data/art/game ${RUK_EFFECTS_DIR}
    --rsvg ${RUK_RSVG}
  COMMAND ${CMAKE_COMMAND} -E touch ${RUK_EFFECTS_STAMP}
  DEPENDS ${RUK_EFFECTS_SCRIPT} ${RUK_ART_SOURCES}
  COMMENT "Writing the particle effects")
add_custom_target(effects DEPENDS ${RUK_EFFECTS_STAMP})

ruk_pack_folder(engine engine.pack EXTRA ${RUK_DEBUG_FONT})

ruk_pack_folder(game data.pack EXTRA ${RUK_MODELS} ${RUK_TEXT_FONT} ${RUK_TEXT_BOLD_FONT}
  TREE ${RUK_ART_OUT} ${RUK_ART_STAMP} ${RUK_EFFECTS_OUT} ${RUK_EFFECTS_STAMP})
# The music and sounds, written as ABC scores in data/audio and sox recipes in the script,
# rendered at build time with abc2midi, fluidsynth and Debian's General MIDI soundfont
# (packages abcmidi, fluidsynth, fluid-soundfont-gm and sox) into the tree sounds.pack merges.
find_program(RUK_ABC2MIDI abc2midi REQUIRED)
find_program(RUK_FLUIDSYNTH fluidsynth REQUIRED)
find_program(RUK_SOX sox REQUIRED)
find_file(RUK_SOUNDFONT FluidR3_GM.sf2 PATHS /usr/share/sounds/sf2 REQUIRED NO_DEFAULT_PATH)
set(RUK_SOUNDS_OUT ${CMAKE_BINARY_DIR}/sounds)
set(RUK_SOUNDS_STAMP ${CMAKE_BINARY_DIR}/sounds.stamp)
set(RUK_SOUNDS_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/make-sounds.py)
file(GLOB RUK_SCORES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/audio/*.abc)
add_custom_command(OUTPUT ${RUK_SOUNDS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${RUK_SOUNDS_OUT}
  COMMAND ${RUK_SYSTEM_PYTHON} ${RUK_SOUNDS_SCRIPT} ${CMAKE_SOURCE_DIR}/data/audio ${RUK_SOUNDS_OUT}
    --soundfont ${RUK_SOUNDFONT} --abc2midi ${RUK_ABC2MIDI} --fluidsynth ${RUK_FLUIDSYNTH} --sox ${RUK_SOX}
  COMMAND ${CMAKE_COMMAND} -E touch ${RUK_SOUNDS_STAMP}
  DEPENDS ${RUK_SCORES} ${RUK_SOUNDS_SCRIPT}
  COMMENT "Rendering the music and sounds")
ruk_pack_folder(sounds sounds.pack TREE ${RUK_SOUNDS_OUT} ${RUK_SOUNDS_STAMP})

file(GLOB_RECURSE RUK_SPLASH_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/splash/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/splash/.stamp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/splash ${CMAKE_BINARY_DIR}/splash
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/splash/.stamp
  DEPENDS ${RUK_SPLASH_FILES}
  COMMENT "Copying splash")

add_custom_target(data_packs ALL DEPENDS ${RUK_PACKS} ${CMAKE_BINARY_DIR}/splash/.stamp)
# The sound tests' build (RUK_TSAN) needs only the sounds.
if(RUK_TSAN)
  add_custom_target(sounds_pack DEPENDS ${RUK_DATA_OUT}/sounds.pack)
endif()
