// Both screens ripple sideways, most strongly half-way, while they cross-fade.
@vertex
@include Brenso/Common/TexturedVertex
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
vec2 ripple(vec2 uv, float amount) {
    return vec2(uv.x + sin(uv.y * 20.0 + amount * 10.0) * 0.03 * amount, uv.y);
}
void main() {
    float amount = sin(_Progress * 3.14159265);
    vec4 oldColor = texture(_MainTex, ripple(v_uv, amount));
    vec4 newColor = texture(_NextTex, ripple(v_uv, amount));
    fragColor = mix(oldColor, newColor, clamp(_Progress, 0.0, 1.0)) * _Color;
}
