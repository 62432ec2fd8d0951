// A circle centred on the screen: opening, it grows and shows the new scene inside; closing, it shrinks
// over the old scene. _Smoothstep softens its edge.
@vertex
@include Brenso/Common/TexturedVertex
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
uniform float _Smoothstep;
uniform int _Opening;
void main() {
    vec2 centre = vec2(0.5);
    // Radius in uv units that just covers the corners.
    float reach = length(vec2(0.5)) + _Smoothstep;
    float d = distance(v_uv, centre);
    vec4 oldColor = texture(_MainTex, v_uv);
    vec4 newColor = texture(_NextTex, v_uv);
    float mixAmount;
    if (_Opening == 1) {
        float radius = _Progress * reach;
        mixAmount = 1.0 - smoothstep(radius - _Smoothstep, radius, d);
    } else {
        float radius = (1.0 - _Progress) * reach;
        mixAmount = smoothstep(radius - _Smoothstep, radius, d);
    }
    if (_Progress >= 1.0) mixAmount = 1.0;
    if (_Progress <= 0.0) mixAmount = 0.0;
    fragColor = mix(oldColor, newColor, mixAmount) * _Color;
}
