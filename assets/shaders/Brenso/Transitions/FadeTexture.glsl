// A plain cross-fade from the old screen to the new one.
@vertex
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = mix(texture(_MainTex, v_uv), texture(_NextTex, v_uv), clamp(_Progress, 0.0, 1.0)) * _Color;
}
