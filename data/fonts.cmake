# The stroked fonts 1-10: Hershey font files of the system (Debian's
# hershey-fonts-data) and the program's own small font (small.jhf, in this
# folder), copied into the data directory and installed with it.
set(tavrin_font_files
    rowmant.jhf futuram.jhf gothiceng.jhf scripts.jhf
    futural.jhf scriptc.jhf timesr.jhf timesi.jhf timesrb.jhf)

set(hershey_dirs)
foreach(prefix IN LISTS CMAKE_SYSTEM_PREFIX_PATH)
    list(APPEND hershey_dirs ${prefix}/share/hershey-fonts)
endforeach()
find_path(TAVRIN_HERSHEY_DIR rowmant.jhf PATHS ${hershey_dirs} NO_DEFAULT_PATH)
if(NOT TAVRIN_HERSHEY_DIR)
    message(FATAL_ERROR "The Hershey fonts are missing: install Debian's hershey-fonts-data.")
endif()

set(tavrin_fonts)
foreach(file IN LISTS tavrin_font_files)
    add_custom_command(OUTPUT ${TAVRIN_DATA_DIR}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${TAVRIN_HERSHEY_DIR}/${file} ${TAVRIN_DATA_DIR}/${file}
        DEPENDS ${TAVRIN_HERSHEY_DIR}/${file}
        COMMENT "Copying the stroked font ${file}")
    list(APPEND tavrin_fonts ${TAVRIN_DATA_DIR}/${file})
endforeach()
add_custom_command(OUTPUT ${TAVRIN_DATA_DIR}/small.jhf
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/small.jhf ${TAVRIN_DATA_DIR}/small.jhf
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/small.jhf
    COMMENT "Copying the stroked font small.jhf")
list(APPEND tavrin_fonts ${TAVRIN_DATA_DIR}/small.jhf)
add_custom_target(tavrin_fonts DEPENDS ${tavrin_fonts})
add_dependencies(tavrin-data tavrin_fonts)

install(FILES ${tavrin_fonts} DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrin)
