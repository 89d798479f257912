// Leaks inside system libraries that the window loads (the session bus client, the GL driver and
// its code generator, the X client): allocated and kept by those libraries, not by the game.
// Read by LeakSanitizer in sanitizer builds; unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libGLX_mesa.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n";
}
