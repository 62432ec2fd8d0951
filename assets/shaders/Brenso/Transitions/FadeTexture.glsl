// A plain cross-fade from the old screen to the new one.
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
    fragColor = mix(texture(_MainTex, v_uv), texture(_NextTex, v_uv), clamp(_Progress, 0.0, 1.0)) * _Color;
}
