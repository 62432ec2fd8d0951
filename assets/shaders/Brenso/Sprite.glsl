// Sprites and text: the texture tinted by the vertex colour and the material colour.
@vertex
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
@fragment
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
