// A wipe across the screen along _Direction.xy with a soft edge of width _Smoothness.
@vertex
@include Brenso/Common/TexturedVertex
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
uniform float _Smoothness;
uniform vec4 _Direction;
void main() {
    vec2 direction = length(_Direction.xy) > 0.0 ? normalize(_Direction.xy) : vec2(1.0, 0.0);
    // Position along the direction, 0 at the corner the wipe starts from and 1 at the far one.
    float span = abs(direction.x) + abs(direction.y);
    float along = (dot(v_uv - vec2(0.5), direction) / span) + 0.5;
    float edge = _Progress * (1.0 + _Smoothness);
    float mixAmount = 1.0 - smoothstep(edge - _Smoothness, edge, along);
    mixAmount = _Progress >= 1.0 ? 1.0 : (_Progress <= 0.0 ? 0.0 : mixAmount);
    fragColor = mix(texture(_MainTex, v_uv), texture(_NextTex, v_uv), mixAmount) * _Color;
}
