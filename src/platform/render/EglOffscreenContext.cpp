/*
 * Builds an OpenGL 3.3 core context on a display without surfaces and gives it a framebuffer
 * object to draw into. Create runs the EGL steps in order, makes the context current and has Impl
 * allocate the buffers; when a step fails it returns null, and Impl's destructor releases what had
 * been made so far. MakeCurrent binds the context and its framebuffer together, and Resize and
 * ReadPixels go through it before they touch GL. A global pointer remembers which context was made
 * current last.
 */
#include "platform/render/EglOffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/runtime/Log.h"

namespace engine {
namespace {
// Not owned: Create and MakeCurrent set it, and the destructor clears it when it points at the
// dying object.
EglOffscreenContext* g_current = nullptr;

// eglGetError reports on the latest EGL call of the thread and resets the code, so this must run
// before another EGL call is made.
std::string EglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}
}  // namespace

struct EglOffscreenContext::Impl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;

  // Copes with a half-built Impl, since each handle is checked first. The context has to be
  // current while the GL names are deleted, because GL deletes act on the current context; it is
  // then unbound before it is destroyed, and the display goes last.
  ~Impl() {
    if (context != EGL_NO_CONTEXT) {
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
      if (fbo) glDeleteFramebuffers(1, &fbo);
      if (color) glDeleteRenderbuffers(1, &color);
      if (depth) glDeleteRenderbuffers(1, &depth);
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display, context);
    }
    if (display != EGL_NO_DISPLAY) eglTerminate(display);
  }

  // Needs the context current. The GL names are made once and kept, so a later call gives the same
  // renderbuffers new storage and Framebuffer() keeps its value. The new size is recorded after
  // the completeness check has passed.
  bool Allocate(int w, int h, std::string& error) {
    if (!fbo) {
      glGenFramebuffers(1, &fbo);
      glGenRenderbuffers(1, &color);
      glGenRenderbuffers(1, &depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error = "the offscreen framebuffer of " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete";
      return false;
    }
    width = w;
    height = h;
    return true;
  }
};

EglOffscreenContext::EglOffscreenContext(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

EglOffscreenContext::~EglOffscreenContext() {
  // This body runs before _impl is destroyed, so Current() stops returning this object before its
  // context goes away.
  if (g_current == this) g_current = nullptr;
}

EglOffscreenContext* EglOffscreenContext::Current() { return g_current; }

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(int width, int height, std::string* error) {
  std::string why;
  auto fail = [&](std::string reason) -> std::unique_ptr<EglOffscreenContext> {
    if (error) *error = reason;
    return nullptr;
  };
  if (width <= 0 || height <= 0) return fail("the size must be positive");
  if (!epoxy_has_egl()) return fail("no EGL library could be loaded");
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!clientExtensions || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");

  // From here on a failing return destroys impl, which undoes the steps already taken.
  auto impl = std::make_unique<Impl>();
  impl->display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (impl->display == EGL_NO_DISPLAY) return fail(EglError("eglGetPlatformDisplay(surfaceless)"));
  EGLint major = 0, minor = 0;
  if (!eglInitialize(impl->display, &major, &minor)) {
    // A display that failed to initialise is forgotten, so the destructor does not terminate it.
    impl->display = EGL_NO_DISPLAY;
    return fail(EglError("eglInitialize"));
  }
  if (!epoxy_has_egl_extension(impl->display, "EGL_KHR_surfaceless_context"))
    return fail("the EGL display cannot make a context current without a surface");
  if (!eglBindAPI(EGL_OPENGL_API)) return fail(EglError("eglBindAPI(OpenGL)"));

  // The surface type defaults to window support, which a surfaceless display need not offer; 0
  // asks for no kind of surface.
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(impl->display, configAttribs, &config, 1, &count) || count < 1)
    return fail(EglError("eglChooseConfig(OpenGL)"));
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  impl->context = eglCreateContext(impl->display, config, EGL_NO_CONTEXT, contextAttribs);
  if (impl->context == EGL_NO_CONTEXT) return fail(EglError("eglCreateContext(OpenGL 3.3 core)"));
  if (!eglMakeCurrent(impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl->context))
    return fail(EglError("eglMakeCurrent"));
  // Allocate issues GL calls, so it has to follow eglMakeCurrent.
  if (!impl->Allocate(width, height, why)) return fail(why);

  std::unique_ptr<EglOffscreenContext> context(new EglOffscreenContext(std::move(impl)));
  g_current = context.get();
  return context;
}

bool EglOffscreenContext::MakeCurrent() {
  if (!eglMakeCurrent(_impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, _impl->context)) {
    Log::Error("EglOffscreenContext: " + EglError("eglMakeCurrent"));
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _impl->fbo);
  g_current = this;
  return true;
}

bool EglOffscreenContext::Resize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("EglOffscreenContext.Resize: refused " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  if (width == _impl->width && height == _impl->height) return true;
  // Allocate works on whichever context is current, so this one is bound first.
  if (!MakeCurrent()) return false;
  std::string why;
  if (!_impl->Allocate(width, height, why)) {
    Log::Error("EglOffscreenContext.Resize: " + why);
    return false;
  }
  return true;
}

int EglOffscreenContext::Width() const { return _impl->width; }
int EglOffscreenContext::Height() const { return _impl->height; }
unsigned EglOffscreenContext::Framebuffer() const { return _impl->fbo; }

// Asks the context that is current, which need not be this one; a null answer becomes an empty
// string.
std::string EglOffscreenContext::RendererName() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}

std::vector<uint8_t> EglOffscreenContext::ReadPixels() {
  const int w = _impl->width, h = _impl->height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
  if (!MakeCurrent()) return {};
  glFinish();
  // Rows are packed without padding. Under an alignment of 8, a picture 3 pixels wide would have
  // its 12-byte rows padded to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL's first row is the bottom one; pictures start at the top.
  std::vector<uint8_t> topDown(bottomUp.size());
  const size_t row = static_cast<size_t>(w) * 4;
  // With h = 3, output row 0 copies GL row 2, row 1 copies row 1 and row 2 copies row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(bottomUp.data() + static_cast<size_t>(h - 1 - y) * row, row, topDown.data() + static_cast<size_t>(y) * row);
  return topDown;
}

}  // namespace engine
