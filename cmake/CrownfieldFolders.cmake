# The folders of the game under src/, each one library (crownfield_library) whose DEPS state what it may
# include. tests/ mirrors the list, the layer check reads it and crownfield_scenes links every game room
# in it. A new folder is one line here, after every folder it uses; a listed folder without a
# CMakeLists.txt yet is skipped.
set(CROWNFIELD_SOURCE_FOLDERS
  engine/math
  engine/platform
  engine/core
  engine/time
  engine/tween
  engine/routines
  engine/runtime
  engine/render
  engine/input
  engine/ui
  engine/physics
  engine/navigation
  engine/animation
  engine/devpanel
  content
  agents
  save
  idle
  game
  analytics
  ui
  military
  resources
  player
  interaction
  tiles
  resources/nodes
  military/army
  construction
  military/conquest
  player/travel
  game/devtools
  ui/onboarding
  resources/logistics
  scenes
  autoplay
  app
)

# Test folders with no source folder of their own.
set(CROWNFIELD_TEST_ONLY_FOLDERS
  e2e
  fuzz
  layers
  soak
)
