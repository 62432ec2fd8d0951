// Vertex stage of the full-picture shaders (transitions): position through the camera, uv on.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
