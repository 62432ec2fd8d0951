// Both screens blur sideways, most half-way (_Intensity wide), while they cross-fade.
@vertex
@include Brenso/Common/TexturedVertex
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
uniform float _Intensity;
void main() {
    float width = sin(_Progress * 3.14159265) * _Intensity;
    vec4 oldSum = vec4(0.0);
    vec4 newSum = vec4(0.0);
    for (int i = 0; i < 9; ++i) {
        vec2 uv = v_uv + vec2((float(i) / 8.0 - 0.5) * width, 0.0);
        oldSum += texture(_MainTex, uv);
        newSum += texture(_NextTex, uv);
    }
    fragColor = mix(oldSum / 9.0, newSum / 9.0, clamp(_Progress, 0.0, 1.0)) * _Color;
}
