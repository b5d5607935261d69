# Makes the shipped data folders from their reviewable sources in data/.
file(GLOB_RECURSE data_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/*" "${PROJECT_SOURCE_DIR}/tools/*.py")
set(data_stamp "${CMAKE_BINARY_DIR}/data.stamp")
add_custom_command(OUTPUT "${data_stamp}"
    COMMAND "${VARNEL_PYTHON}" -B "${PROJECT_SOURCE_DIR}/tools/make_data.py"
            "${PROJECT_SOURCE_DIR}/data" "${VARNEL_OUTPUT_DIR}/share/varnel"
    COMMAND "${CMAKE_COMMAND}" -E touch "${data_stamp}"
    DEPENDS ${data_sources}
    COMMENT "Making the shipped data")
add_custom_target(shipped_data DEPENDS "${data_stamp}")

# All that is needed to run Varnel.
add_custom_target(program ALL DEPENDS varnel module shipped_data)
