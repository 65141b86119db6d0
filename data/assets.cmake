# The start-up tune and the BMP export's template: the tune copied, the
# template made by tavrin_maketemplate (bmp/template), both into the data
# directory of the build tree and installed with the program's data.
set(tavrin_tune ${TAVRIN_DATA_DIR}/tavrin3.snd)
set(tavrin_template ${TAVRIN_DATA_DIR}/electron.bmp)

add_custom_command(OUTPUT ${tavrin_tune}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/tavrin3.snd ${tavrin_tune}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tavrin3.snd
    COMMENT "Copying the start-up tune")
add_custom_command(OUTPUT ${tavrin_template}
    COMMAND tavrin_maketemplate ${tavrin_template}
    DEPENDS tavrin_maketemplate
    COMMENT "Making the BMP template")
add_custom_target(tavrin_assets ALL DEPENDS ${tavrin_tune} ${tavrin_template})

install(FILES ${tavrin_tune} ${tavrin_template} DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrin)
