// The old screen melts downward in bars of _BarWidth pixels, each falling at its own noisy speed.
@vertex
@include Brenso/Common/TexturedVertex
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
uniform int _BarWidth;
uniform float _Amplitude;
uniform float _Noise;
uniform float _Frequency;
float hash(float n) {
    return fract(sin(n * 12.9898) * 43758.5453);
}
void main() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    float barWidth = float(max(_BarWidth, 1));
    float bar = floor(v_uv.x * size.x / barWidth);
    float wave = sin(bar * _Frequency * 0.5) * 0.5 + 0.5;
    float offset = (wave * (1.0 - _Noise) + hash(bar) * _Noise) * _Amplitude * 0.1;
    float fall = max(_Progress * (1.0 + _Amplitude * 0.1) - offset, 0.0) * 1.5;
    vec2 shifted = vec2(v_uv.x, v_uv.y + fall);
    if (_Progress >= 1.0 || shifted.y > 1.0) {
        fragColor = texture(_NextTex, v_uv) * _Color;
    } else {
        fragColor = texture(_MainTex, shifted) * _Color;
    }
}
