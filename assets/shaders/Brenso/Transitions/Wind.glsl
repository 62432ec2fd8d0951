// The new scene blows in from the right in streaks of height _Size.
@vertex
@include Brenso/Common/TexturedVertex
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
uniform float _Size;
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}
void main() {
    float size = max(_Size, 0.001);
    float streak = hash(vec2(0.0, floor(v_uv.y / size * 10.0)));
    float edge = (1.0 - v_uv.x) * (1.0 - size) + streak * size;
    float mixAmount = smoothstep(-size, 0.0, edge * (1.0 - size) + size * streak - (1.0 + size) * (1.0 - _Progress) + size);
    mixAmount = _Progress >= 1.0 ? 1.0 : (_Progress <= 0.0 ? 0.0 : mixAmount);
    fragColor = mix(texture(_MainTex, v_uv), texture(_NextTex, v_uv), mixAmount) * _Color;
}
