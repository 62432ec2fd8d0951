// The new scene appears in cells that fill from the middle outward along a hatch pattern.
@vertex
@include Brenso/Common/TexturedVertex
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 cell = floor(v_uv * 24.0);
    float hatch = fract((cell.x + cell.y) * 0.5) * 0.3;
    float d = distance(v_uv, vec2(0.5)) / length(vec2(0.5));
    float threshold = _Progress * 1.4 - 0.2;
    float mixAmount = smoothstep(threshold - 0.1, threshold, 1.0 - (d * 0.7 + hatch));
    mixAmount = _Progress >= 1.0 ? 1.0 : (_Progress <= 0.0 ? 0.0 : mixAmount);
    fragColor = mix(texture(_MainTex, v_uv), texture(_NextTex, v_uv), mixAmount) * _Color;
}
