# Writes the source that names this build, run by the build each time (cmake -P) with SOURCE_DIR, OUTPUT, VERSION and
# GIT. The identity is the source tree's commit, with a digest of its local changes where it has any, or else the
# project's version. The file is rewritten only when the identity changes, so a build recompiles nothing else.

set(identity "${VERSION}")
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND commit)
    set(identity "${commit}")
    # Optional locks are left alone: another git command may be at work on the same tree.
    execute_process(COMMAND ${GIT} --no-optional-locks -C ${SOURCE_DIR} status --porcelain
                    OUTPUT_VARIABLE changes RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND changes)
      execute_process(COMMAND ${GIT} --no-optional-locks -C ${SOURCE_DIR} diff HEAD --binary
                      OUTPUT_VARIABLE diff ERROR_QUIET)
      string(SHA1 local "${changes}${diff}")
      string(SUBSTRING "${local}" 0 12 local)
      set(identity "${identity}+${local}")
    endif()
  endif()
endif()

set(text "// Written by the build from the source tree: do not edit.
#include \"base/build.h\"

namespace morvel::detail {

std::string_view written_build_identity() { return \"${identity}\"; }

}  // namespace morvel::detail
")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
