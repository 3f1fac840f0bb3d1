1
(offen	(x % y
x%y z(w)
