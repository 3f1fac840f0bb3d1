// The translation unit that carries precompiled headers for others to reuse
// (kv_standardkoepfe and kv_testkoepfe in cmake/kartevo.cmake); it defines
// nothing.
