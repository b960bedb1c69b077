# Fails when a layer includes from a layer above it, when Qt reaches below the Qt front
# end, or when anything includes from the browser's front end (shell/web, which the
# shell layer's rule covers otherwise). Run with -DROOT=<source folder>; the build runs it on every build (target
# layer_check), so an upward include never gets as far as a commit.
#
# Each layer with the project folders it may include from, from the bottom up.
cmake_minimum_required(VERSION 3.25)

# The artwork's size catalog sits beside the platform; the tools sit on the shell.
set(allowed_platform platform)
set(allowed_resources platform resources)
set(allowed_book platform book)
set(allowed_display platform book display)
set(allowed_script platform book display script)
set(allowed_shell platform book display script shell resources)
set(allowed_tools platform book display script shell resources tools)
set(project_folders platform book display script shell tools resources tests bench fuzz)

set(problems "")
foreach(layer platform resources book display script shell tools)
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source ${sources})
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    if(name MATCHES "^shell/qt/")
      continue()  # the Qt front end sits on top of everything
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*<Q[A-Za-z]+" AND NOT name MATCHES "^tools/render_bitmaps/")
        string(APPEND problems "\n  ${name}: ${line}  (Qt belongs in shell/qt and the artwork renderer)")
      elseif(line MATCHES "#[ \t]*include[ \t]*\"shell/web/" AND NOT name MATCHES "^shell/web/")
        string(APPEND problems "\n  ${name}: ${line}  (the browser's front end sits on top: nothing includes from it)")
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(folder "${CMAKE_MATCH_1}")
        if(folder IN_LIST project_folders AND NOT folder IN_LIST allowed_${layer})
          string(APPEND problems "\n  ${name}: ${line}  (${layer}/ may include from: ${allowed_${layer}})")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "A layer includes from above it:${problems}")
endif()
