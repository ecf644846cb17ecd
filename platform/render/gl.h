#pragma once
// GL ES 2 entry points loaded through SDL, and the one process-wide GL device.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>
#include <SDL.h>

#include <string>

namespace pf::gl {

#define PF_GL_FUNCTIONS(X)                                                      \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                      \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                        \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                            \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                            \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                  \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                          \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                              \
  X(PFNGLBUFFERDATAPROC, BufferData)                                            \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                    \
  X(PFNGLCLEARPROC, Clear)                                                      \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                            \
  X(PFNGLCLEARSTENCILPROC, ClearStencil)                                        \
  X(PFNGLCOLORMASKPROC, ColorMask)                                              \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                      \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                      \
  X(PFNGLCREATESHADERPROC, CreateShader)                                        \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                      \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                            \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                          \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                        \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                    \
  X(PFNGLDISABLEPROC, Disable)                                                  \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                                        \
  X(PFNGLENABLEPROC, Enable)                                                    \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                  \
  X(PFNGLFINISHPROC, Finish)                                                    \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                  \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                        \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                            \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                  \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                          \
  X(PFNGLGETERRORPROC, GetError)                                                \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                          \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                              \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                        \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                          \
  X(PFNGLGETSTRINGPROC, GetString)                                              \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                            \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                          \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                          \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                            \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                          \
  X(PFNGLSCISSORPROC, Scissor)                                                  \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                        \
  X(PFNGLSTENCILFUNCPROC, StencilFunc)                                          \
  X(PFNGLSTENCILMASKPROC, StencilMask)                                          \
  X(PFNGLSTENCILOPPROC, StencilOp)                                              \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                            \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                      \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                      \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                              \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                              \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                            \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                          \
  X(PFNGLVIEWPORTPROC, Viewport)

#define PF_GL_DECLARE(type, name) extern type name;
PF_GL_FUNCTIONS(PF_GL_DECLARE)
#undef PF_GL_DECLARE

// The GL context and its shared objects. Made once per process; never closed.
struct Device {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool windowed = false;
  bool es = false;
  unsigned spriteProgram = 0, maskProgram = 0;
  unsigned alphaProgram = 0;  // the sprite program for textures that hold alpha alone
  int spriteViewProj = -1, maskViewProj = -1, maskCutoff = -1, alphaViewProj = -1;
  unsigned vbo = 0, ibo = 0;
  unsigned white = 0;  // 1x1 white texture
  bool stencilOnly = true;  // render targets take a lone 8-bit stencil buffer
};

// The open device, or null when none is open (not tried yet, or GL is not available).
Device* device();
// Opens the device once (a window when `windowed`, else a hidden 1 x 1 offscreen one, as frames
// are then drawn into render targets only). Later calls return what the first one made; null
// when GL is not available (logged once as a warning).
Device* open(bool windowed);
// Whether opening was tried and failed.
bool unavailable();

// Attribute slots of both programs.
constexpr unsigned kPos = 0, kUV = 1, kColor = 2;

}  // namespace pf::gl
