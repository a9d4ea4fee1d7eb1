# Copies the sample data's sources (SOURCE_DIR/media and config.cfg) next to the executable (DEST_DIR).
# file(COPY) leaves a file alone when the copy already has its time stamp, so a build that changes no data
# rewrites nothing: the tests and scripts that read or copy the data while a build runs never meet a file
# half written.
file(COPY "${SOURCE_DIR}/media/" DESTINATION "${DEST_DIR}/media")
file(COPY "${SOURCE_DIR}/config.cfg" DESTINATION "${DEST_DIR}")
