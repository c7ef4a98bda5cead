# Warnings shared by every target of ours (never applied to third-party code).
function(marrowmere_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

# One library per engine facility: engine/<name>/*.cpp, includes rooted at the repo.
function(marrowmere_engine_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(engine_${name} STATIC ${sources} ${MARROWMERE_EMPTY_SOURCE})
  add_library(engine::${name} ALIAS engine_${name})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  marrowmere_warnings(engine_${name})
endfunction()

# Link a library whole so that its self-registering types are never dropped by the linker.
function(marrowmere_link_whole target visibility lib)
  target_link_libraries(${target} ${visibility} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
endfunction()

# A library whose folder has no sources yet still builds (facilities grow file by file).
file(WRITE ${CMAKE_BINARY_DIR}/marrowmere_empty.cpp "// intentionally empty\n")
set(MARROWMERE_EMPTY_SOURCE ${CMAKE_BINARY_DIR}/marrowmere_empty.cpp)
