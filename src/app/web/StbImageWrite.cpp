// Desktop builds link Debian's libstb, which holds this; the web build compiles it itself.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
