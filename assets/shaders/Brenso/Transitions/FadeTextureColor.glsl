// The old screen fades to the material colour, holds it for _ColorPhase of the sweep, then fades into the
// new scene.
@vertex
@include Brenso/Common/TexturedVertex
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
uniform float _ColorPhase;
void main() {
    vec4 oldColor = texture(_MainTex, v_uv);
    vec4 newColor = texture(_NextTex, v_uv);
    float phase = clamp(_ColorPhase, 0.0, 0.99);
    float fadeSpan = (1.0 - phase) * 0.5;
    vec4 colour = vec4(_Color.rgb, 1.0);
    if (_Progress < fadeSpan) {
        fragColor = mix(oldColor, colour, _Progress / fadeSpan);
    } else if (_Progress < fadeSpan + phase) {
        fragColor = colour;
    } else {
        fragColor = mix(colour, newColor, min((_Progress - fadeSpan - phase) / fadeSpan, 1.0));
    }
    if (_Progress >= 1.0) fragColor = newColor;
}
