# Fails when a folder includes from a layer above it, when a front end includes from
# another front end or from tools/, or when Qt reaches outside the Qt front end and the
# artwork renderer. Run with -DROOT=<source folder>; the build runs it on every build
# (target layer_check), so an upward include never gets as far as a commit.
cmake_minimum_required(VERSION 3.25)

# Each checked folder with the places it may include from, from the bottom up. A place is
# a top-level folder or one of the named sub-folders below; the deepest name that matches
# an include wins, so "shell/qt/x.h" is shell/qt's, never shell's.
set(engine platform resources book display script compiler shell)
set(allowed_platform platform)
set(allowed_resources platform resources)
set(allowed_book platform book)
set(allowed_display platform book display)
set(allowed_script platform book display script)
set(allowed_compiler platform book script compiler)
set(allowed_shell ${engine})
# The front ends and the tools: the engine, and their own folder.
set(allowed_shell/qt ${engine} shell/qt)
set(allowed_shell/web ${engine} shell/web)
set(allowed_tools/drive ${engine} tools/drive)
set(allowed_tools/bookc platform book script compiler tools/bookc)
set(allowed_tools/embed)
set(allowed_tools/premade_texts platform book)
set(allowed_tools/render_bitmaps platform resources tools/render_bitmaps)
set(checked platform resources book display script compiler shell shell/qt shell/web
            tools/drive tools/bookc tools/embed tools/premade_texts tools/render_bitmaps)
set(qt_allowed shell/qt tools/render_bitmaps)
# Every place an include can name; tests, bench and fuzz sit above all and are not named.
set(places ${checked} tests bench fuzz tools)

# The place a path belongs to: its deepest checked folder, else its top folder.
function(place_of path out)
  set(found "")
  foreach(p ${places})
    string(LENGTH "${p}" n)
    string(LENGTH "${found}" m)
    if(path MATCHES "^${p}/" AND n GREATER m)
      set(found "${p}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(problems "")
foreach(layer ${checked})
  if(NOT IS_DIRECTORY "${ROOT}/${layer}")
    continue()
  endif()
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source ${sources})
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    place_of("${name}" owner)
    if(NOT owner STREQUAL layer)
      continue()  # a sub-folder checked on its own
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*<Q[A-Za-z]+")
        if(NOT layer IN_LIST qt_allowed)
          string(APPEND problems "\n  ${name}: ${line}  (Qt belongs in: ${qt_allowed})")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+/[^\"]*)\"")
        place_of("${CMAKE_MATCH_1}" target)
        if(target AND NOT target IN_LIST allowed_${layer})
          string(APPEND problems "\n  ${name}: ${line}  (${layer}/ may include from: ${allowed_${layer}})")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "A layer includes from above it:${problems}")
endif()
