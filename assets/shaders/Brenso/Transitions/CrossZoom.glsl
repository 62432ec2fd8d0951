// A zoom blur towards the centre, strongest half-way, while the screens cross-fade.
@vertex
@include Brenso/Common/TexturedVertex
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
uniform float _Strength;
void main() {
    vec2 centre = vec2(0.5);
    float strength = sin(_Progress * 3.14159265) * _Strength;
    vec4 sum = vec4(0.0);
    float fade = smoothstep(0.0, 1.0, _Progress);
    for (int i = 0; i < 12; ++i) {
        float t = float(i) / 11.0;
        vec2 uv = mix(v_uv, centre, t * strength);
        sum += mix(texture(_MainTex, uv), texture(_NextTex, uv), fade);
    }
    fragColor = (sum / 12.0) * _Color;
}
