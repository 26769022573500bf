/*
 * Draws a world, or an already built RenderFrame, with OpenGL. Render() first draws each texture
 * camera into its own framebuffer, then builds the screen's frame and passes it to Draw(); both
 * ways end in DrawPicture(), which draws opaque meshes, transparent meshes, billboards and the
 * overlay, in that order. Gpu owns the GL objects and creates them on demand: buffers per mesh,
 * textures and framebuffers per texture id, and two buffer sets refilled for each picture. The
 * texture caches belong to one TextureStore at a time and are dropped when its serial changes. The
 * GL context must be current for all drawing.
 */
#include "engine/render/GlRenderer.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // the browser's WebGL 2, which is OpenGL ES 3.0
#else
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/Texture.h"

namespace engine::render {

namespace {

// The sources carry no #version line, since Header() puts the one for the dialect in front. The
// attribute locations must match those Upload() sets.
constexpr const char* kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// uLightDirection is the way the light travels, hence the minus sign, and is expected to have unit
// length. Interpolation shortens normals, so they are normalised again per pixel. Emission is
// added after lighting, so it shows in the dark as well.
constexpr const char* kMeshFragmentShader = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
    fragColor = vec4(min(lit, vec3(1.0)), uColor.a);
}
)";

// Billboards (world positions) and the overlay (pixels, z = 0) share one textured program.
constexpr const char* kTexturedVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With the white texture this leaves the plain vertex colour, so untextured quads need no program
// of their own.
constexpr const char* kTexturedFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// #version has to be the first thing in a shader. The precision line is needed in ES fragment
// shaders, which have no default precision for float; desktop GLSL accepts it without effect.
std::string Header(GlRenderer::ShaderDialect dialect) {
    return dialect == GlRenderer::ShaderDialect::Es300 ? "#version 300 es\nprecision highp float;\n"
                                                       : "#version 330 core\nprecision highp float;\n";
}

// Returns 0 after logging the compiler's message, of which at most 1023 characters are kept.
GLuint CompileShader(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("renderer: shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(GlRenderer::ShaderDialect dialect, const char* vertex, const char* fragment) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, Header(dialect) + vertex);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, Header(dialect) + fragment);
    if (vs == 0 || fs == 0) {
        // One of the two may be 0, which glDeleteShader ignores.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("renderer: shaders do not link: ") + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The upper 3×3 of the inverse transpose, column by column: normals stay perpendicular under
// non-uniform scale.
void NormalMatrix(const Matrix4x4& model, float (&out)[9]) {
    // Scaling x by 2 gives diag(0.5, 1, 1) here: a surface stretched along x has its normals
    // turned away from x. Lengths are not kept, which is fine because the fragment shader
    // normalises. Translation does not reach the upper 3×3.
    Matrix4x4 inverseTranspose = model.Inverse().Transposed();
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            out[column * 3 + row] = inverseTranspose(row, column);
}

}  // namespace

// Everything that lives on the GPU, with the caches that find it again. Its destructor deletes GL
// objects, so the context must still be current then.
struct GlRenderer::Gpu {
    struct MeshBuffers {
        // Weak, so the cache does not keep a mesh alive; it also tells whether the mesh at this
        // address is still the one uploaded.
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    };
    struct TextureEntry {
        GLuint name = 0;
        // The image version last uploaded; a different one in the store triggers a new upload.
        uint32_t version = 0;
    };
    struct StreamBuffers {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    };
    // Where a texture camera draws: a colour texture the overlay and billboards sample, and its depth.
    struct TargetBuffers {
        GLuint framebuffer = 0, colour = 0, depth = 0;
        // The size the buffers were made for, kept after a failure too, so that the same size is
        // not tried again.
        int width = 0, height = 0;
    };

    ShaderDialect dialect;
    bool initialised = false;
    bool failed = false;

    GLuint meshProgram = 0;
    GLint uModel = -1, uMeshViewProjection = -1, uNormalMatrix = -1, uColor = -1, uEmission = -1,
          uLightDirection = -1, uLightColor = -1, uAmbient = -1;
    GLuint texturedProgram = 0;
    GLint uTexturedViewProjection = -1, uTexture = -1;

    std::unordered_map<const Mesh*, MeshBuffers> meshes;
    std::unordered_map<TextureId, TextureEntry> textures;
    std::unordered_map<TextureId, TargetBuffers> targets;
    // The store that the ids in `textures` and `targets` belong to; the same id can be another
    // image in another store.
    uint64_t textureStoreSerial = 0;
    StreamBuffers billboards;
    StreamBuffers overlay;
    int64_t framesSinceSweep = 0;

    explicit Gpu(ShaderDialect d) : dialect(d) {}

    ~Gpu() {
        // Nothing was drawn without Initialise(), so a renderer that was never used makes no GL
        // calls here.
        if (!initialised)
            return;
        for (auto& [mesh, buffers] : meshes)
            Release(buffers);
        for (auto& [id, texture] : textures)
            glDeleteTextures(1, &texture.name);
        ReleaseTargets();
        Release(billboards);
        Release(overlay);
        glDeleteProgram(meshProgram);
        glDeleteProgram(texturedProgram);
    }

    static void Release(MeshBuffers& buffers) {
        glDeleteVertexArrays(1, &buffers.vao);
        glDeleteBuffers(1, &buffers.vertexBuffer);
        glDeleteBuffers(1, &buffers.indexBuffer);
    }
    static void Release(StreamBuffers& buffers) {
        glDeleteVertexArrays(1, &buffers.vao);
        glDeleteBuffers(1, &buffers.vertexBuffer);
        glDeleteBuffers(1, &buffers.indexBuffer);
    }

    void ReleaseTargets() {
        for (auto& [id, target] : targets) {
            glDeleteFramebuffers(1, &target.framebuffer);
            glDeleteTextures(1, &target.colour);
            glDeleteRenderbuffers(1, &target.depth);
        }
        targets.clear();
    }

    // The framebuffer of a render-target texture at the image's size, made on first use and remade when
    // the size changed; nullptr when it cannot be completed (logged once per texture).
    const TargetBuffers* Target(TextureId id, const Image& image) {
        // Same size as before: the earlier result stands, including a failure, which shows as
        // framebuffer 0.
        auto found = targets.find(id);
        if (found != targets.end() && found->second.width == image.width &&
            found->second.height == image.height)
            return found->second.framebuffer != 0 ? &found->second : nullptr;
        if (found != targets.end()) {
            glDeleteFramebuffers(1, &found->second.framebuffer);
            glDeleteTextures(1, &found->second.colour);
            glDeleteRenderbuffers(1, &found->second.depth);
        }
        TargetBuffers& target = targets[id];
        // Clears the names deleted above, and starts a new entry from zero when there was none.
        target = {};
        target.width = image.width;
        target.height = image.height;
        glGenTextures(1, &target.colour);
        glBindTexture(GL_TEXTURE_2D, target.colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        // GL's default minifying filter expects mipmaps, and this texture has none; without this
        // it would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, image.width, image.height);
        glGenFramebuffers(1, &target.framebuffer);
        // Stays bound on return. Render() binds what it needs afterwards and puts the screen's
        // framebuffer back at the end.
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("renderer: the framebuffer of render texture " + std::to_string(id) +
                       " is incomplete; it stays flat");
            glDeleteFramebuffers(1, &target.framebuffer);
            // Zero marks the entry as failed: Texture() then skips the target and uses the image's
            // own pixels.
            target.framebuffer = 0;
        }
        return target.framebuffer != 0 ? &target : nullptr;
    }

    // Links the programs and creates the stream buffers once. A failure is remembered, so broken
    // shaders are logged on the first try and every later call just returns false.
    bool Initialise() {
        if (initialised || failed)
            return initialised;
        meshProgram = LinkProgram(dialect, kMeshVertexShader, kMeshFragmentShader);
        texturedProgram = LinkProgram(dialect, kTexturedVertexShader, kTexturedFragmentShader);
        if (meshProgram == 0 || texturedProgram == 0) {
            failed = true;
            return false;
        }
        uModel = glGetUniformLocation(meshProgram, "uModel");
        uMeshViewProjection = glGetUniformLocation(meshProgram, "uViewProjection");
        uNormalMatrix = glGetUniformLocation(meshProgram, "uNormalMatrix");
        uColor = glGetUniformLocation(meshProgram, "uColor");
        uEmission = glGetUniformLocation(meshProgram, "uEmission");
        uLightDirection = glGetUniformLocation(meshProgram, "uLightDirection");
        uLightColor = glGetUniformLocation(meshProgram, "uLightColor");
        uAmbient = glGetUniformLocation(meshProgram, "uAmbient");
        uTexturedViewProjection = glGetUniformLocation(texturedProgram, "uViewProjection");
        uTexture = glGetUniformLocation(texturedProgram, "uTexture");
        // Billboard positions have three floats, overlay positions two; GL fills the missing z
        // with 0, which lets both use the same vertex shader.
        CreateStream(billboards, sizeof(RenderFrame::BillboardVertex), 3,
                     offsetof(RenderFrame::BillboardVertex, uv),
                     offsetof(RenderFrame::BillboardVertex, color));
        CreateStream(overlay, sizeof(OverlayDrawList::Vertex), 2, offsetof(OverlayDrawList::Vertex, uv),
                     offsetof(OverlayDrawList::Vertex, color));
        initialised = true;
        return true;
    }

    // Records the vertex layout in a vertex array object: position, then two floats of uv, then
    // four of colour. The buffers get their contents from Stream().
    static void CreateStream(StreamBuffers& stream, size_t stride, int positionSize, size_t uvOffset,
                             size_t colorOffset) {
        glGenVertexArrays(1, &stream.vao);
        glGenBuffers(1, &stream.vertexBuffer);
        glGenBuffers(1, &stream.indexBuffer);
        glBindVertexArray(stream.vao);
        // Must be bound before the attribute pointers are set, because each pointer remembers the
        // buffer bound at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, stream.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream.indexBuffer);
        GLsizei s = static_cast<GLsizei>(stride);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, s, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<const void*>(uvOffset));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<const void*>(colorOffset));
        // Unbound so that a later index buffer binding cannot change this vertex array.
        glBindVertexArray(0);
    }

    // Returns the mesh's buffers, filling them on first sight. A mesh is uploaded once per object,
    // so changes made to it afterwards do not reach the GPU.
    const MeshBuffers& Upload(const std::shared_ptr<const Mesh>& mesh) {
        auto found = meshes.find(mesh.get());
        if (found != meshes.end()) {
            // The key is a bare address, which can be reused once a mesh is freed; comparing
            // owners tells the two apart.
            if (found->second.owner.lock() == mesh)
                return found->second;
            Release(found->second);  // a new mesh at a freed mesh's address
            meshes.erase(found);
        }
        MeshBuffers buffers;
        buffers.owner = mesh;
        std::vector<float> interleaved;
        interleaved.reserve(mesh->positions.size() * 6);
        for (size_t i = 0; i < mesh->positions.size(); ++i) {
            const Vector3& p = mesh->positions[i];
            // Vertices without a normal get one pointing up, so the interleaved layout stays six
            // floats per vertex.
            const Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::Up();
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        glGenVertexArrays(1, &buffers.vao);
        glGenBuffers(1, &buffers.vertexBuffer);
        glGenBuffers(1, &buffers.indexBuffer);
        glBindVertexArray(buffers.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Six floats make a stride of 24 bytes, with the normal 12 bytes in.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glBindVertexArray(0);
        // References into an unordered_map survive later insertions, so the result stays valid
        // until its entry is erased.
        return meshes.emplace(mesh.get(), buffers).first->second;
    }

    // Frees the buffers of meshes nobody holds any more, now and then.
    void SweepMeshes() {
        // Counts pictures, not screen frames: each texture camera's picture adds one as well, so
        // with two such cameras the sweep comes every 100 frames.
        if (++framesSinceSweep < 300)
            return;
        framesSinceSweep = 0;
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The GL name for a texture id, uploading the image if it is new or its version changed. An
    // unknown id gets the white texture. The caller still has to bind the result, since a cached
    // texture is returned without binding.
    GLuint Texture(TextureStore& store, TextureId id) {
        // Another store: its ids mean other images, so all textures and render targets go before
        // anything is looked up.
        if (store.Serial() != textureStoreSerial) {
            for (auto& [key, texture] : textures)
                glDeleteTextures(1, &texture.name);
            textures.clear();
            ReleaseTargets();
            textureStoreSerial = store.Serial();
        }
        if (auto target = targets.find(id); target != targets.end() && target->second.framebuffer != 0)
            return target->second.colour;  // a camera has drawn into it
        const Image* image = store.Get(id);
        if (image == nullptr)
            image = store.Get(kWhiteTexture);
        // Unknown ids share the white texture's entry instead of each making their own.
        id = store.Get(id) ? id : kWhiteTexture;
        TextureEntry& entry = textures[id];
        if (entry.name != 0 && entry.version == image->version)
            return entry.name;
        if (entry.name == 0)
            glGenTextures(1, &entry.name);
        entry.version = image->version;
        glBindTexture(GL_TEXTURE_2D, entry.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Guards the upload against reading past the pixels: a 4×4 image needs 64 bytes. An image
        // with no size or too few bytes becomes a single white texel. The cast widens the product
        // before it can overflow an int.
        bool valid = image->width > 0 && image->height > 0 &&
                     image->rgba.size() >= static_cast<size_t>(image->width) * image->height * 4;
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, valid ? image->width : 1, valid ? image->height : 1, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, valid ? image->rgba.data() : white);
        // Needed after every upload, because the minifying filter below reads the smaller levels.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return entry.name;
    }
};

// Makes no GL calls, so it may run before there is a context.
GlRenderer::GlRenderer(ShaderDialect dialect) : gpu_(std::make_unique<Gpu>(dialect)) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Initialize() {
    // Optional: drawing initialises on demand, but calling this early shows whether the shaders
    // build.
    return gpu_->Initialise();
}

// The store set on the renderer wins, then the one registered in the world's services, then an own
// store made on first need. With a null world the second step is skipped.
TextureStore& GlRenderer::ActiveStore(const World* world) {
    if (store_ != nullptr)
        return *store_;
    if (TextureStore* registered = world != nullptr ? world->GetServices().Find<TextureStore>() : nullptr)
        return *registered;
    if (!ownStore_)
        ownStore_ = std::make_unique<TextureStore>();
    return *ownStore_;
}

void GlRenderer::Render(World& world, const RenderTarget& target, const OverlayDrawList* overlay) {
    TextureStore& store = ActiveStore(&world);
    // The screen is whatever framebuffer the caller had bound, which need not be 0, so it is
    // remembered and restored.
    GLint screenFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFramebuffer);
    int targetDraws = 0;
    if (gpu_->Initialise()) {
        // Before the screen's picture, so that surfaces showing these textures have this frame's
        // image.
        for (Camera* camera : Camera::TextureCameras(world)) {
            const Image* image = store.Get(camera->GetTargetTexture());
            if (image == nullptr || !image->renderTarget)
                continue;
            // Without this, the first texture lookup inside DrawPicture() would notice the new
            // store and release the targets, deleting the framebuffer being drawn into.
            if (store.Serial() != gpu_->textureStoreSerial)
                gpu_->Texture(store, kWhiteTexture);  // forgets the textures of an earlier store first
            const Gpu::TargetBuffers* buffers = gpu_->Target(camera->GetTargetTexture(), *image);
            if (buffers == nullptr)
                continue;
            glBindFramebuffer(GL_FRAMEBUFFER, buffers->framebuffer);
            RenderFrame picture = BuildRenderFrame(world, *camera, {image->width, image->height}, &store);
            // Drawn upside down: a texture's first row is its top everywhere else (v = 0), while GL
            // writes a framebuffer's bottom row first.
            picture.projection = Matrix4x4::Scale({1.0f, -1.0f, 1.0f}) * picture.projection;
            // Has to be recomputed, since the flip above changed only the projection.
            picture.viewProjection = picture.projection * picture.view;
            // The flip reverses the winding of every triangle; DrawPicture() then takes clockwise
            // as the front, or culling would remove the visible faces.
            picture.mirrored = true;
            // Counts of texture cameras are thrown away, so the stats describe the screen's
            // picture alone.
            Stats ignored;
            DrawPicture(picture, nullptr, ignored);
            ++targetDraws;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer));
    Draw(BuildRenderFrame(world, target, &store), overlay);
    // Set after Draw(), which resets the stats.
    stats_.textureCameraDraws = targetDraws;
}

namespace {

// Draws each entry's index range in list order. The mesh program must be in use with its view and
// light uniforms set; only the per-object ones are set here.
void DrawMeshes(GlRenderer::Stats& stats, auto& gpu, const std::vector<RenderFrame::MeshDraw>& draws) {
    for (const RenderFrame::MeshDraw& draw : draws) {
        const auto& buffers = gpu.Upload(draw.mesh);
        float normalMatrix[9];
        NormalMatrix(draw.model, normalMatrix);
        glUniformMatrix4fv(gpu.uModel, 1, GL_FALSE, draw.model.m);
        glUniformMatrix3fv(gpu.uNormalMatrix, 1, GL_FALSE, normalMatrix);
        glUniform4f(gpu.uColor, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        glUniform3f(gpu.uEmission, draw.emission.r, draw.emission.g, draw.emission.b);
        glBindVertexArray(buffers.vao);
        // The last argument is a byte offset into the bound index buffer, at 4 bytes per index.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.range.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(draw.range.firstIndex) * 4));
        ++stats.meshDraws;
    }
}

template <class Vertex>
void Stream(GLuint vao, GLuint vertexBuffer, GLuint indexBuffer, const std::vector<Vertex>& vertices,
            const std::vector<uint32_t>& indices) {
    // The vertex array comes first because the index buffer binding is part of it. It stays bound
    // for the caller's draw calls.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Replaces the whole storage, so the driver can give new memory instead of waiting for draws
    // that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
}

// glDrawElements takes a byte offset disguised as a pointer: first index 6 becomes 24.
const void* IndexOffset(uint32_t firstIndex) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t));
}

}  // namespace

// Counts a frame and resets the stats, then draws to the framebuffer bound now. Texture cameras
// bypass it by calling DrawPicture() directly.
void GlRenderer::Draw(const RenderFrame& frame, const OverlayDrawList* overlay) {
    ++frameCount_;
    stats_ = {};
    DrawPicture(frame, overlay, stats_);
}

void GlRenderer::DrawPicture(const RenderFrame& frame, const OverlayDrawList* overlay, Stats& stats) {
    if (!gpu_->Initialise())
        return;
    Gpu& gpu = *gpu_;
    // Texture ids in the frame refer to the store it was built with, so that one comes first.
    TextureStore& store = frame.textures != nullptr ? *frame.textures : ActiveStore(nullptr);

    glViewport(0, 0, frame.width, frame.height);
    // glClear obeys the scissor rectangle and the depth mask, so state left over from earlier
    // drawing could leave parts uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);

    // Without a camera only the clear colour and the overlay are drawn.
    if (frame.hasCamera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(frame.mirrored ? GL_CW : GL_CCW);
        glDisable(GL_BLEND);
        glUseProgram(gpu.meshProgram);
        glUniformMatrix4fv(gpu.uMeshViewProjection, 1, GL_FALSE, frame.viewProjection.m);
        glUniform3f(gpu.uLightDirection, frame.lightDirection.x, frame.lightDirection.y,
                    frame.lightDirection.z);
        glUniform3f(gpu.uLightColor, frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
        glUniform3f(gpu.uAmbient, frame.ambientColor.r, frame.ambientColor.g, frame.ambientColor.b);
        // Opaque meshes go first and write depth, so what is blended later is hidden behind them.
        DrawMeshes(stats, gpu, frame.opaque);

        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives
        // 0.5 + 1 × 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are tested against depth but do not write it, so one does not cut out
        // another drawn after it.
        glDepthMask(GL_FALSE);
        DrawMeshes(stats, gpu, frame.transparent);

        if (!frame.billboardBatches.empty()) {
            // Billboards show from both sides, whichever way their corners wind.
            glDisable(GL_CULL_FACE);
            glUseProgram(gpu.texturedProgram);
            glUniformMatrix4fv(gpu.uTexturedViewProjection, 1, GL_FALSE, frame.viewProjection.m);
            glUniform1i(gpu.uTexture, 0);
            Stream(gpu.billboards.vao, gpu.billboards.vertexBuffer, gpu.billboards.indexBuffer,
                   frame.billboardVertices, frame.billboardIndices);
            for (const RenderFrame::BillboardBatch& batch : frame.billboardBatches) {
                // Set for each batch, because the previous one may have switched the test the
                // other way.
                if (batch.onTop)
                    glDisable(GL_DEPTH_TEST);
                else
                    glEnable(GL_DEPTH_TEST);
                glBindTexture(GL_TEXTURE_2D, gpu.Texture(store, batch.texture));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                               IndexOffset(batch.firstIndex));
            }
            // A quad is two triangles, so 12 indices count as 2 quads.
            stats.billboardQuads = static_cast<int>(frame.billboardIndices.size() / 6);
        }
        glDepthMask(GL_TRUE);
    }

    if (overlay != nullptr && !overlay->Empty()) {
        // The overlay lies over the scene in batch order, so neither depth nor facing may drop a
        // quad.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(gpu.texturedProgram);
        // Maps pixels to clip space with the origin at the bottom left and y up, the same as
        // glScissor, so clip rectangles need no conversion.
        Matrix4x4 pixels = Matrix4x4::Orthographic(0.0f, static_cast<float>(frame.width), 0.0f,
                                                   static_cast<float>(frame.height), -1.0f, 1.0f);
        glUniformMatrix4fv(gpu.uTexturedViewProjection, 1, GL_FALSE, pixels.m);
        glUniform1i(gpu.uTexture, 0);
        Stream(gpu.overlay.vao, gpu.overlay.vertexBuffer, gpu.overlay.indexBuffer, overlay->Vertices(),
               overlay->Indices());
        for (const OverlayDrawList::Batch& batch : overlay->Batches()) {
            if (batch.clip.enabled) {
                glEnable(GL_SCISSOR_TEST);
                // Rounded outwards so that partly covered pixels stay visible: 10.4 to 20.2
                // becomes 10 to 21, a width of 11.
                GLint x = static_cast<GLint>(std::floor(batch.clip.minX));
                GLint y = static_cast<GLint>(std::floor(batch.clip.minY));
                GLint right = static_cast<GLint>(std::ceil(batch.clip.maxX));
                GLint top = static_cast<GLint>(std::ceil(batch.clip.maxY));
                // GL rejects a negative size and would keep the previous rectangle; clamped to 0,
                // an inverted clip draws nothing.
                glScissor(x, y, std::max(right - x, 0), std::max(top - y, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, gpu.Texture(store, batch.texture));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                           IndexOffset(batch.firstIndex));
            ++stats.overlayBatches;
        }
        // The last batch may have left it on.
        glDisable(GL_SCISSOR_TEST);
    }

    // Leaves no vertex array or program bound that later GL code could change by accident.
    glBindVertexArray(0);
    glUseProgram(0);
    gpu.SweepMeshes();
}

// Reads RGBA bytes from the framebuffer bound for reading, starting at its bottom left corner, and
// returns them with the top row first. A size of zero or less gives an empty result.
std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    if (width <= 0 || height <= 0)
        return {};
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL delivers the bottom row first. With height 3, output row 0 comes from row 2, row 1 from
    // row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    topDown.data() + y * row);
    return topDown;
}

}  // namespace engine::render
