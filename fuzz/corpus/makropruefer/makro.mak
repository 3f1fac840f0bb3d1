10
20
ADD
$@§Hallo Welt
ALERT
#
#
