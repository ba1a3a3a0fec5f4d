# The libraries of the tree, lowest layer first. Dependencies point down only:
# game -> kits, adsdk -> engine.
ap_library(engine_core     DIRS engine/core     DEPS glm::glm nlohmann_json::nlohmann_json)
ap_library(engine_store    DIRS engine/store    DEPS engine_core SQLite::SQLite3)
ap_library(engine_scene    DIRS engine/scene    DEPS engine_core)
ap_library(engine_platform DIRS engine/platform DEPS engine_core SDL2::SDL2 PkgConfig::GLES)
ap_library(engine_render   DIRS engine/render   DEPS engine_core engine_platform PkgConfig::GLES PkgConfig::STB)
ap_library(engine_input    DIRS engine/input    DEPS engine_core engine_platform SDL2::SDL2)
ap_library(engine_audio    DIRS engine/audio    DEPS engine_core engine_platform SDL2::SDL2 PkgConfig::SDL2MIXER)
ap_library(engine_ui       DIRS engine/ui       DEPS engine_core engine_render engine_input engine_audio PkgConfig::STB)
ap_library(engine_physics  DIRS engine/physics  DEPS engine_core PkgConfig::BULLET)
ap_library(kits            DIRS kits/car kits/bike kits/plane DEPS engine_physics engine_render engine_ui engine_input)
ap_library(adsdk           DIRS adsdk           DEPS engine_core engine_ui)
ap_library(game            DIRS game/common game/state game/menu game/flow game/levels game/parking game/world game/ads game/minimap game/vehicles game/settings
                           DEPS kits adsdk engine_store engine_scene)
ap_library(tools           DIRS tools           DEPS game)

# Everything, for the application, the tests and the benchmarks.
add_library(ap_all INTERFACE)
target_link_libraries(ap_all INTERFACE tools game kits adsdk engine_ui engine_audio engine_input
                      engine_render engine_platform engine_physics engine_scene engine_store engine_core)
