/*
 * Builds the process's one GL device in a fixed order: video subsystem, window and context, entry
 * points, three shader programs, then shared buffers and a texture. Each step relies on the one
 * before, as even the GL calls themselves are pointers that need a context to load. The outcome is
 * kept in two globals that the accessors read, and a failed attempt is remembered, so later calls
 * get null without another try.
 */
#include "platform/render/gl.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace pf::gl {

// Expands the header's list into one definition per entry point. The pointers are null until
// loadFunctions() has run, so no GL call may come earlier. A new entry point only has to be added
// to that list to be declared, defined and loaded.
#define PF_GL_DEFINE(type, name) type name = nullptr;
PF_GL_FUNCTIONS(PF_GL_DEFINE)
#undef PF_GL_DEFINE

namespace {

// Stays null until the whole of open() has succeeded, so device() cannot hand out a half-built
// device.
Device* g_device = nullptr;
// Set before the first step of open(), which lets unavailable() tell a failed attempt from one not
// made yet.
bool g_tried = false;

// Falls back to stderr because the device can be opened while no Engine exists.
void warn(const std::string& text) {
  if (Engine::exists()) Engine::current().log().warning(text);
  else std::fprintf(stderr, "%s\n", text.c_str());
}

// The shader bodies carry no #version line, since compile() puts one in front. The attribute names
// must match those bound in link().
const char* kVertex = R"(
attribute vec3 aPos;
attribute vec2 aUV;
attribute vec4 aColor;
uniform mat4 uViewProj;
varying vec2 vUV;
varying vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kSpriteFragment = R"(
uniform sampler2D uTex;
varying vec2 vUV;
varying vec4 vColor;
void main() {
  gl_FragColor = texture2D(uTex, vUV) * vColor;
}
)";

// For a texture of alpha alone, which samples as black: white, to be tinted. A program of its own
// keeps the common one as simple as it was.
const char* kAlphaFragment = R"(
uniform sampler2D uTex;
varying vec2 vUV;
varying vec4 vColor;
void main() {
  gl_FragColor = vec4(1.0, 1.0, 1.0, texture2D(uTex, vUV).a) * vColor;
}
)";

// A discarded fragment changes neither colour nor stencil, so a stencil written through this
// program takes the texture's shape. The test is <=, so fully transparent pixels are dropped even
// at a cutoff of 0.
const char* kMaskFragment = R"(
uniform sampler2D uTex;
uniform float uCutoff;
varying vec2 vUV;
varying vec4 vColor;
void main() {
  vec4 c = texture2D(uTex, vUV) * vColor;
  if (c.a <= uCutoff) discard;
  gl_FragColor = c;
}
)";

// Needs a current context, as SDL looks the names up for it. ActiveTexture, for example, is
// fetched as "glActiveTexture".
bool loadFunctions() {
  bool ok = true;
#define PF_GL_LOAD(type, name)                                              \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));         \
  if (!name) ok = false;
  PF_GL_FUNCTIONS(PF_GL_LOAD)
#undef PF_GL_LOAD
  return ok;
}

// True when the object's status is set; else its info log goes to `err`.
template <class GetIv, class GetLog>
bool statusOk(unsigned obj, GLenum status, GetIv getIv, GetLog getLog, std::string& err) {
  GLint ok = 0;
  getIv(obj, status, &ok);
  if (ok) return true;
  // Zeroed so that `err` becomes an empty string if the driver writes no log. Longer logs are cut
  // at 1023 characters.
  char log[1024] = {};
  getLog(obj, sizeof log, nullptr, log);
  err = log;
  return false;
}

unsigned compile(GLenum kind, const char* body, bool es, std::string& err) {
  // #version has to come before any other code. ES fragment shaders have no default float
  // precision, so one is set there; GLSL 1.20 has no such statement.
  std::string src = es ? "#version 100\nprecision mediump float;\n" : "#version 120\n";
  src += body;
  unsigned s = CreateShader(kind);
  const char* p = src.c_str();
  // GL copies the source during this call, so `src` may go away when the function returns.
  ShaderSource(s, 1, &p, nullptr);
  CompileShader(s);
  if (!statusOk(s, GL_COMPILE_STATUS, GetShaderiv, GetShaderInfoLog, err)) {
    DeleteShader(s);
    return 0;
  }
  return s;
}

unsigned link(const char* fragment, bool es, std::string& err) {
  unsigned vs = compile(GL_VERTEX_SHADER, kVertex, es, err);
  if (!vs) return 0;
  unsigned fs = compile(GL_FRAGMENT_SHADER, fragment, es, err);
  if (!fs) {
    DeleteShader(vs);
    return 0;
  }
  unsigned p = CreateProgram();
  AttachShader(p, vs);
  AttachShader(p, fs);
  // Slot bindings take effect at the next link, so they must precede LinkProgram. Giving every
  // program the same slots lets one vertex layout serve them all.
  BindAttribLocation(p, kPos, "aPos");
  BindAttribLocation(p, kUV, "aUV");
  BindAttribLocation(p, kColor, "aColor");
  LinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them once the program no longer
  // holds them.
  DeleteShader(vs);
  DeleteShader(fs);
  if (!statusOk(p, GL_LINK_STATUS, GetProgramiv, GetProgramInfoLog, err)) return 0;
  return p;
}

// Tries one kind of context on a new window; false leaves nothing behind. Without a window the
// default framebuffer is never drawn to (frames go to a render target), so it is made 1 x 1 and
// single, without stencil: a screen-sized one cost a colour and a stencil buffer of the driver's.
bool makeContext(Device& d, bool es, Uint32 flags, bool windowed) {
  // Clears what an earlier attempt set, so the desktop try does not inherit the ES profile.
  // Attributes must be set before the window is created, because they help choose its pixel
  // format.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  // Scenes are drawn into a render target with its own stencil; the window's buffers only show
  // that target, so they need neither stencil nor depth.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, windowed ? 1 : 0);
  d.window = SDL_CreateWindow("Playroom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              windowed ? Screen::width() : 1, windowed ? Screen::height() : 1, flags);
  if (!d.window) return false;
  d.context = SDL_GL_CreateContext(d.window);
  if (!d.context) {
    // The window goes too, as the next attempt needs one made with its own attributes.
    SDL_DestroyWindow(d.window);
    d.window = nullptr;
    return false;
  }
  d.es = es;
  return true;
}

}  // namespace

Device* device() { return g_device; }
bool unavailable() { return g_tried && !g_device; }

Device* open(bool windowed) {
  if (g_tried) return g_device;
  g_tried = true;
  // Must come before SDL_InitSubSystem, which picks the driver. A driver named in the environment
  // is left to decide.
  if (!windowed && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    warn(std::string("Rendering is off: no video (") + SDL_GetError() + ")");
    return nullptr;
  }
  auto d = std::make_unique<Device>();
  d->windowed = windowed;
  Uint32 flags = SDL_WINDOW_OPENGL | (windowed ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN);
  // ES 2.0 is tried first; desktop GL 2.1 is tried only if that fails.
  if (!makeContext(*d, true, flags, windowed) && !makeContext(*d, false, flags, windowed)) {
    warn(std::string("Rendering is off: no GL context (") + SDL_GetError() + ")");
    return nullptr;
  }
  if (!loadFunctions()) {
    warn("Rendering is off: GL functions missing");
    SDL_GL_DeleteContext(d->context);
    SDL_DestroyWindow(d->window);
    return nullptr;
  }
  if (windowed) SDL_GL_SetSwapInterval(1);
  std::string err;
  // Each link runs only if the one before succeeded, so `err` still holds the message of the first
  // failure.
  d->spriteProgram = link(kSpriteFragment, d->es, err);
  d->maskProgram = d->spriteProgram ? link(kMaskFragment, d->es, err) : 0;
  d->alphaProgram = d->maskProgram ? link(kAlphaFragment, d->es, err) : 0;
  if (!d->spriteProgram || !d->maskProgram || !d->alphaProgram) {
    warn("Rendering is off: shader failed (" + err + ")");
    SDL_GL_DeleteContext(d->context);
    SDL_DestroyWindow(d->window);
    return nullptr;
  }
  d->spriteViewProj = GetUniformLocation(d->spriteProgram, "uViewProj");
  d->maskViewProj = GetUniformLocation(d->maskProgram, "uViewProj");
  d->maskCutoff = GetUniformLocation(d->maskProgram, "uCutoff");
  // Uniform1i writes to the program in use, so each program is made current before its sampler is
  // pointed at texture unit 0.
  UseProgram(d->maskProgram);
  Uniform1i(GetUniformLocation(d->maskProgram, "uTex"), 0);
  UseProgram(d->spriteProgram);
  Uniform1i(GetUniformLocation(d->spriteProgram, "uTex"), 0);
  d->alphaViewProj = GetUniformLocation(d->alphaProgram, "uViewProj");
  UseProgram(d->alphaProgram);
  Uniform1i(GetUniformLocation(d->alphaProgram, "uTex"), 0);
  UseProgram(d->spriteProgram);
  GenBuffers(1, &d->vbo);
  GenBuffers(1, &d->ibo);
  // White times the vertex colour is the vertex colour, so the sprite program can draw untextured
  // shapes with this texture bound.
  GenTextures(1, &d->white);
  BindTexture(GL_TEXTURE_2D, d->white);
  const uint8_t white[4] = {255, 255, 255, 255};
  TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps. With only level 0 uploaded, the texture would
  // be incomplete without this.
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Rows are tightly packed in both directions. Under the default of 4, a row of 3 one-byte pixels
  // would be taken to fill 4 bytes.
  PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  PixelStorei(GL_PACK_ALIGNMENT, 1);
  g_device = d.release();
  auto str = [](GLenum e) {
    // GetString may return null, which std::string must not be built from.
    const GLubyte* s = GetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  if (Engine::exists())
    Engine::current().log().debug("Rendering with " + str(GL_RENDERER) + ", " + str(GL_VERSION) + " (" +
                                  SDL_GetCurrentVideoDriver() + ")");
  return g_device;
}

}  // namespace pf::gl
