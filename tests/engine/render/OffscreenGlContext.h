/*
 * Creates a GL context through EGL without any surface and gives it a framebuffer object to draw
 * into. The constructor first makes the context current, then builds the framebuffer only if that
 * worked, because GL calls need a current context. Either step reports trouble by storing a
 * message, and an empty message is what counts as success. The context and the framebuffer stay
 * bound after construction, so later GL calls on the same thread land in them. The destructor uses
 * the member values to tell how far construction got.
 */
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace engine::render {

// A GL context with no window (Mesa's surfaceless EGL platform) drawing into a framebuffer object of
// the given size. `Error()` says why when it could not be made, so tests can skip on machines without
// EGL or Mesa.
class OffscreenGlContext {
public:
    enum class Api { Desktop33, Es30 };

    // Failure does not throw, so callers must check `Ok()` before making GL calls.
    OffscreenGlContext(int width, int height, Api api = Api::Desktop33) {
        if (!CreateContext(api))
            return;
        CreateFramebuffer(width, height);
    }
    ~OffscreenGlContext() {
        // Stays 0 unless the context was made current. Deleting GL objects needs that context to
        // be current still, so this comes before it is released below.
        if (framebuffer_ != 0) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteRenderbuffers(2, renderbuffers_);
        }
        if (display_ != EGL_NO_DISPLAY) {
            // EGL puts off destroying a context that is current on a thread, so it is released
            // first.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (context_ != EGL_NO_CONTEXT)
                eglDestroyContext(display_, context_);
            // No eglTerminate: unloading the driver would leave its allocations looking leaked to the
            // leak checker. The display is shared and stays up for the process.
        }
    }
    // A copy would delete the same GL objects and context a second time.
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    // Returns false so that `CreateContext` can record the reason and leave in one statement. The
    // reason must not be empty, as `Ok()` would then report success.
    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    bool CreateContext(Api api) {
        // An extension function, so it is looked up at run time and may be null. The display then
        // keeps its initial value and the check below reports it.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr)
            display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY)
            return Fail("no surfaceless EGL display");
        if (!eglInitialize(display_, nullptr, nullptr)) {
            // Forgetting the display keeps the destructor from making EGL calls on one that was
            // never initialised.
            display_ = EGL_NO_DISPLAY;
            return Fail("EGL does not initialise");
        }
        bool es = api == Api::Es30;
        // Selects which API `eglCreateContext` makes a context for on this thread, so it must come
        // before that call.
        if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API))
            return Fail("EGL cannot bind the GL API");
        // The surface type has to be named because EGL asks for window support by default, which a
        // platform without windows need not offer.
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                           es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config;
        EGLint count = 0;
        // The call can succeed and still match nothing, so the count is checked as well.
        if (!eglChooseConfig(display_, configAttributes, &config, 1, &count) || count == 0)
            return Fail("no EGL config for the GL API");
        const EGLint desktop[] = {EGL_CONTEXT_MAJOR_VERSION,
                                  3,
                                  EGL_CONTEXT_MINOR_VERSION,
                                  3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                  EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_NONE};
        // The profile mask belongs to desktop GL only, so it is left out here.
        const EGLint embedded[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, es ? embedded : desktop);
        if (context_ == EGL_NO_CONTEXT)
            return Fail(es ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context");
        // Binding no surface for drawing or reading only works where EGL supports surfaceless
        // contexts.
        if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
            return Fail("the context cannot be made current without a surface");
        return true;
    }

    void CreateFramebuffer(int width, int height) {
        glGenFramebuffers(1, &framebuffer_);
        // With no surface there is no default framebuffer to draw into. This one is left bound so
        // that callers draw into it without further setup.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
        // A width or height of 0 ends here, for example. The GL names are already stored by then,
        // so the destructor still deletes them.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Fail("the offscreen framebuffer is incomplete");
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint framebuffer_ = 0;
    // The colour buffer comes first, then the depth buffer.
    GLuint renderbuffers_[2] = {0, 0};
    std::string error_;
};

}  // namespace engine::render
