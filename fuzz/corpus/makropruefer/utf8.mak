$@§Pfeil →
#
#
