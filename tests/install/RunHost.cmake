# cmake -P RunHost.cmake: install AH_BUILD_DIR into AH_SCRATCH/prefix, build the host project
# AH_HOST_SOURCE against it in AH_SCRATCH/build, and run the host.
file(REMOVE_RECURSE ${AH_SCRATCH})

function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${step} failed (${rc}):\n${out}\n${err}")
  endif()
  set(RUN_OUTPUT "${out}${err}" PARENT_SCOPE)
endfunction()

set(config_args "")
if(AH_CONFIG)
  set(config_args --config ${AH_CONFIG})
endif()
run(install ${CMAKE_COMMAND} --install ${AH_BUILD_DIR} --prefix ${AH_SCRATCH}/prefix ${config_args})
run(configure ${CMAKE_COMMAND} -S ${AH_HOST_SOURCE} -B ${AH_SCRATCH}/build
  -DCMAKE_PREFIX_PATH=${AH_SCRATCH}/prefix
  -DCMAKE_CXX_COMPILER=${AH_CXX}
  "-DCMAKE_CXX_FLAGS=${AH_HOST_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${AH_HOST_LINK_FLAGS}")
run(build ${CMAKE_COMMAND} --build ${AH_SCRATCH}/build)
run(host ${AH_SCRATCH}/build/example_host)
message("${RUN_OUTPUT}")
